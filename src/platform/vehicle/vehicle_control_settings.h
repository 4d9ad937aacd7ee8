#pragma once
// Settings shared by every vehicle of the run: how the touch screen steers, and which vehicle the
// player drives now. The settings screen and the level's steering switch write the mode; the
// controls of every later level follow it.

#include <string>

#include "platform/core/ref.h"

namespace furrow {

class VehicleController;

class VehicleControlSettings {
 public:
  /// The mobile control mode.
  enum class Mode {
    /// On-screen arrow buttons steer.
    Buttons = 0,
    /// A draggable on-screen steering wheel steers.
    SteeringWheel = 1,
    /// Tilting the device steers (an input axis stands in for the gyro).
    Tilt = 2,
  };

  /// The mode the driving controls follow; changes apply from the next frame.
  static inline Mode mode = Mode::Buttons;
  /// The axis read as the device tilt in Tilt mode, -1..1 (a gamepad stick or keys on desktop).
  static inline std::string tiltAxis = "Horizontal";
  /// Keys (w/s/a/d, arrows, space) drive in every mode.
  static inline bool useKeyboard = true;

  /// Makes `vehicle` the one the player drives (nullptr: none). The chase camera's SetTarget does it too.
  static void SetActiveVehicle(VehicleController* vehicle);
  /// The vehicle the player drives, or nullptr when there is none or it is gone.
  static VehicleController* activeVehicle();
  /// Back to the defaults (tests, a fresh run).
  static void Reset();

 private:
  static inline Ref<VehicleController> activeVehicle_;
};

}  // namespace furrow
