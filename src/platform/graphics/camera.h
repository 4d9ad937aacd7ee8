#pragma once
// A view into the scene. The renderer draws from the active camera: the enabled one with the
// highest depth (the one enabled first wins a tie).

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace furrow {

class World;

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  /// Near and far clipping distances in metres.
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// Drawing order: higher depth draws later, and the highest is the active camera.
  float depth = 0.0f;
  /// Background colour.
  Color clearColor = Color::Bytes(140, 190, 235);
  /// Layers drawn (bit per layer).
  uint32_t cullingMask = 0xffffffffu;

  /// The active camera of `world`, or nullptr.
  static Camera* Active(const World& world);
  /// Enabled cameras of `world` on active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras(const World& world);

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  struct Enabled {
    std::vector<Camera*> cameras;
  };
  std::vector<Camera*>& enabledCameras() const;
};

}  // namespace furrow
