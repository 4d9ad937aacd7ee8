#pragma once
// The level's view of the vehicle's chase-camera framing, which a transport level widens for the
// trailer. The camera's VehicleCameraConfig is this framing; it registers here when it is enabled.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class VehicleFraming : public Behaviour {
 public:
  /// The live framing; set together with VehicleCameraConfig's own instance.
  static inline Ref<VehicleFraming> live;

  /// The chase camera's distance behind this vehicle, metres.
  float distance = 10.0f;
  /// The chase camera's height above this vehicle, metres.
  float height = 5.0f;
};

}  // namespace furrow
