/*
 * Blends touch controls, keys and a game controller into one set of steering, throttle, brake and
 * handbrake values and feeds them to the active vehicle. Start fills whatever references were left
 * unset, and Update then does the rest each frame: it matches the shown controls to the mode,
 * works out the touch steering, and lets the strongest source win on each control. The vehicle fed
 * last is remembered in driven_, so that it gets a zero input when another takes over or this
 * component is disabled.
 */
#include "platform/vehicle/vehicle_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/toast.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/stick_dead_zone.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

constexpr float kNoticeSeconds = 3.0f;

// The stronger of two pushes, so a key and a stick on one control never add up.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

void VehicleInput::Start() {
  Find(steerLeftButton, kSteerLeft);
  Find(steerRightButton, kSteerRight);
  Find(accelButton, kAccel);
  Find(brakeButton, kBrake);
  Find(handbrakeButton, kHandbrake);
  if (!steeringWheel) {
    std::vector<SteeringWheel*> found;
    world().FindAll(found, true);
    if (!found.empty()) steeringWheel = found.front();
  }
}

// A slot already set is kept. A child of this object wins over an object of the same name
// elsewhere in the world.
void VehicleInput::Find(Ref<Button>& slot, const char* name) {
  if (slot) return;
  GameObject* o = gameObject()->FindChild(name);
  if (!o) o = world().Find(name, true);
  if (o) slot = o->GetComponent<Button>();
}

bool VehicleInput::Held(const Ref<Button>& b) {
  // Between pointer down and up; a hidden or switched-off button drives nothing.
  const Button* button = b.Get();
  return button && button->isPressed() && button->CanReceive();
}

bool VehicleInput::controlsShown() const {
  if (const GameObject* c = controls.Get()) return c->activeInHierarchy();
  if (const Button* accel = accelButton.Get()) return accel->gameObject()->activeInHierarchy();
  return true;
}

void VehicleInput::ShowModeControls(VehicleControlSettings::Mode mode) {
  using Mode = VehicleControlSettings::Mode;
  const bool arrows = mode == Mode::Buttons;
  if (Button* b = steerLeftButton.Get()) b->gameObject()->SetActive(arrows);
  if (Button* b = steerRightButton.Get()) b->gameObject()->SetActive(arrows);
  if (SteeringWheel* w = steeringWheel.Get()) w->gameObject()->SetActive(mode == Mode::SteeringWheel);
  shownMode_ = static_cast<int>(mode);
}

// Two thresholds give hysteresis. With the defaults, a lean of 0.08 gives 0 while going straight;
// a lean of 0.2 starts a turn and gives 0.15 / 0.55, about 0.27; back at 0.08 it still steers, at
// about 0.05, until the lean falls to 0.05.
float VehicleInput::TiltSteering(float lean) {
  const float a = std::fabs(lean);
  if (!tiltTurning_ && a > tiltNeutralBand) tiltTurning_ = true;
  else if (tiltTurning_ && a <= tiltDeadZone) tiltTurning_ = false;
  if (!tiltTurning_) return 0.0f;
  // The floor keeps the division valid when full lock is set at or below the dead zone.
  const float span = std::max(1e-3f, tiltFullLock - tiltDeadZone);
  return std::copysign(std::clamp((a - tiltDeadZone) / span, 0.0f, 1.0f), lean);
}

float VehicleInput::TouchSteering(VehicleControlSettings::Mode mode, float dt, const InputSystem* in, bool shown) {
  using Mode = VehicleControlSettings::Mode;
  const float target = (Held(steerRightButton) ? 1.0f : 0.0f) - (Held(steerLeftButton) ? 1.0f : 0.0f);
  // Coming back to Tilt later has to pass the neutral band again.
  if (mode != Mode::Tilt) tiltTurning_ = false;
  switch (mode) {
    case Mode::Buttons: {
      // At rate 4 and a 0.02 s frame the step is 0.08, so centre to full lock takes a quarter of a
      // second, and so does easing back after release. Both arrows together aim for centre.
      const float step = buttonSteerRate * dt;
      buttonSteer_ += std::clamp(target - buttonSteer_, -step, step);
      return buttonSteer_;
    }
    case Mode::SteeringWheel:
      buttonSteer_ = 0.0f;
      return steeringWheel ? steeringWheel->steering() : 0.0f;
    case Mode::Tilt:
      buttonSteer_ = 0.0f;
      // Leaving here while the controls are hidden also holds the notice below back until the
      // player is driving.
      if (!shown) return 0.0f;
      if (in && in->padHasTilt()) return TiltSteering(in->padAxis(PadAxis::Tilt));
      // No motion sensor: the keys (the Horizontal axis) steer, and the player is told so once.
      if (!VehicleControlSettings::Of(world()).tiltFallbackTold) {
        VehicleControlSettings::Of(world()).tiltFallbackTold = true;
        Toast::On(world()).Display(kNoTiltNotice, kNoticeSeconds);
      }
      return 0.0f;
  }
  return 0.0f;
}

void VehicleInput::Update() {
  const auto mode = VehicleControlSettings::Of(world()).mode;
  // shownMode_ starts at -1, which no mode matches, so the first frame sets the controls too.
  if (static_cast<int>(mode) != shownMode_) ShowModeControls(mode);

  InputSystem* in = world().GetSystem<InputSystem>();
  const bool shown = controlsShown();
  const float touchSteer = TouchSteering(mode, world().time().deltaTime, in, shown);
  float steer = 0.0f, pedal = 0.0f, padThrottle = 0.0f, padBrake = 0.0f;
  bool keyHandbrake = false;
  if (shown && in) {
    in->ClaimAxes();
    if (VehicleControlSettings::Of(world()).useKeyboard) {
      steer = in->axis(InputSystem::Axis::Horizontal, false);
      pedal = in->axis(InputSystem::Axis::Vertical, false);
      keyHandbrake = in->key(Key::Space);
    }
    steer = Stronger(steer, ApplyDeadZone(in->padAxis(PadAxis::LeftX)));
    pedal = Stronger(pedal, ApplyDeadZone(in->padAxis(PadAxis::LeftY)));
    padThrottle = ApplyDeadZone(in->padAxis(PadAxis::RightTrigger));
    padBrake = ApplyDeadZone(in->padAxis(PadAxis::LeftTrigger));
    keyHandbrake = keyHandbrake || in->padButton(PadButton::X);
  }
  steering_ = std::clamp(Stronger(touchSteer, steer), -1.0f, 1.0f);
  // A signed pedal splits in two: -0.6 gives throttle 0 here and brake 0.6 below.
  throttle_ = std::clamp(std::max({Held(accelButton) ? 1.0f : 0.0f, pedal, padThrottle}), 0.0f, 1.0f);
  brake_ = std::clamp(std::max({Held(brakeButton) ? 1.0f : 0.0f, -pedal, padBrake}), 0.0f, 1.0f);
  handbrake_ = Held(handbrakeButton) || keyHandbrake;

  VehicleController* v = VehicleControlSettings::Of(world()).activeVehicle();
  // This also runs when there is no active vehicle any more, so the old one does not keep its last
  // input.
  if (VehicleController* old = driven_.Get(); old && old != v) old->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = v;
  if (v) v->SetInput(throttle_, brake_, steering_, handbrake_);
}

void VehicleInput::OnDisable() {
  buttonSteer_ = throttle_ = brake_ = steering_ = 0.0f;
  handbrake_ = tiltTurning_ = false;
  if (VehicleController* v = driven_.Get()) v->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = nullptr;
}

}  // namespace furrow
