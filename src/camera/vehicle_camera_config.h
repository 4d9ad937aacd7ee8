#pragma once
// A vehicle's framing for the chase camera: distance and height, sized from the vehicle's meshes
// when it is enabled. The level widens it while a machine is hitched and puts the vehicle's own
// framing, remembered at the first start, back after unhitching.

#include "level/vehicle_framing.h"
#include "platform/core/ref.h"
#include "platform/vehicle/camera_framing.h"

namespace furrow {

class VehicleCameraConfig : public VehicleFraming, public CameraFraming {
 public:
  /// The configuration enabled last.
  static inline Ref<VehicleCameraConfig> instance;

  /// Compute distance and height from the vehicle's size each time the component is enabled.
  bool automaticSizing = true;

  /// Puts back the framing of the first start and retargets the chase camera to the current vehicle.
  void ApplyTractorCamSettings();

  float ChaseDistance() const override { return distance; }
  float ChaseHeight() const override { return height; }

  void OnEnable() override;
  void Start() override;

 private:
  void SizeFromMeshes();

  float saveDistance = 0.0f;
  float saveHeight = 0.0f;
};

}  // namespace furrow
