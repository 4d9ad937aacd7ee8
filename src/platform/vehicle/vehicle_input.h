#pragma once
// Turns the player's controls into pedals and steering for the active vehicle, every frame:
// the on-screen pedal buttons, the steering of the mobile mode (arrow buttons, steering wheel or
// tilt), the keys and axes ("Vertical" w/s and up/down, "Horizontal" a/d and left/right, space for
// the handbrake, axis overrides) and a game controller (left stick, triggers, X for the
// handbrake). Keys, axes and the controller drive only while the driving controls are on screen,
// as the buttons do, and then claim the movement axes from menu navigation. It shows the steering
// controls of the current mode and hides the others. Put it on an object that stays active while
// driving.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_control_settings.h"

namespace furrow {

class Button;
class GameObject;
class InputSystem;
class SteeringWheel;
class VehicleController;

class VehicleInput : public Behaviour {
 public:
  /// Names (object and operation) of the hold buttons, used to find them when not set.
  static constexpr const char* kSteerLeft = "SteerLeftBtn";
  static constexpr const char* kSteerRight = "SteerRightBtn";
  static constexpr const char* kAccel = "AccelBtn";
  static constexpr const char* kBrake = "BrakeBtn";
  static constexpr const char* kHandbrake = "HandbrakeBtn";
  /// Said once when Tilt mode finds no motion sensor.
  static constexpr std::string_view kNoTiltNotice = "Tilt: no motion sensor, steering with A/D";

  /// Hold buttons, each optional: held from pointer down to pointer up while they can be pressed.
  Ref<Button> steerLeftButton, steerRightButton, accelButton, brakeButton, handbrakeButton;
  /// The steering wheel of SteeringWheel mode (optional; found by type when not set).
  Ref<SteeringWheel> steeringWheel;
  /// The driving controls: keys, axes and the controller drive only while this object is shown.
  /// When not set, the accelerator button's object stands for it; with neither, they always drive.
  Ref<GameObject> controls;
  /// Arrow buttons move the steering towards full lock at this rate, per second.
  float buttonSteerRate = 4.0f;
  /// Tilt: the lean (-1..1) that gives full lock. Held within the neutral band the vehicle goes
  /// straight; once it steers, it eases back to straight only inside the smaller dead zone, so a
  /// shaky hand neither starts a turn nor makes one flicker.
  float tiltFullLock = 0.6f;
  float tiltNeutralBand = 0.1f;
  float tiltDeadZone = 0.05f;

  /// What was sent to the vehicle this frame.
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }
  float steering() const { return steering_; }
  bool handbrake() const { return handbrake_; }
  /// The driving controls are on screen (keys and the controller drive).
  bool controlsShown() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Find(Ref<Button>& slot, const char* name);
  void ShowModeControls(VehicleControlSettings::Mode mode);
  static bool Held(const Ref<Button>& b);
  float TouchSteering(VehicleControlSettings::Mode mode, float dt, const InputSystem* in, bool shown);
  float TiltSteering(float lean);

  Ref<VehicleController> driven_;  // the vehicle fed last, let go of when another takes over
  float buttonSteer_ = 0.0f;
  float throttle_ = 0.0f, brake_ = 0.0f, steering_ = 0.0f;
  bool handbrake_ = false;
  bool tiltTurning_ = false;
  int shownMode_ = -1;
};

}  // namespace furrow
