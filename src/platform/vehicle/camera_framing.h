#pragma once
// What a vehicle tells the chase camera about how to frame it. The game's camera configuration on
// each vehicle implements it; the chase camera copies the two values when it is given the vehicle.

namespace furrow {

class CameraFraming {
 public:
  virtual ~CameraFraming() = default;
  /// How far behind the vehicle the camera sits, metres.
  virtual float ChaseDistance() const = 0;
  /// How far above the vehicle the camera sits, metres.
  virtual float ChaseHeight() const = 0;
};

}  // namespace furrow
