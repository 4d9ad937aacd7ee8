#pragma once
// Settings shared by every vehicle of a world (one run of the game): how the touch screen steers,
// and which vehicle the player drives now. The settings screen and the level's steering switch
// write the mode; the controls of every later level follow it.

#include "platform/core/ref.h"

namespace furrow {

class VehicleController;
class World;

class VehicleControlSettings {
 public:
  /// The mobile control mode.
  enum class Mode {
    /// On-screen arrow buttons steer.
    Buttons = 0,
    /// A draggable on-screen steering wheel steers.
    SteeringWheel = 1,
    /// Tilting the controller steers (its motion sensor); without one, the keys steer.
    Tilt = 2,
  };

  /// The world's settings, made with the defaults on first use.
  static VehicleControlSettings& Of(const World& world);

  /// The mode the driving controls follow; changes apply from the next frame.
  Mode mode = Mode::Buttons;
  /// Keys (w/s/a/d, arrows, space) drive in every mode.
  bool useKeyboard = true;
  /// The player has been told that Tilt mode found no motion sensor (said once a run).
  bool tiltFallbackTold = false;

  /// Makes `vehicle` the one the player drives (nullptr: none). The chase camera's SetTarget does it too.
  void SetActiveVehicle(VehicleController* vehicle);
  /// The vehicle the player drives, or nullptr when there is none or it is gone.
  VehicleController* activeVehicle() const;

 private:
  Ref<VehicleController> activeVehicle_;
};

}  // namespace furrow
