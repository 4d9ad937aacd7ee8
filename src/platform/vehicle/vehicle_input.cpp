#include "platform/vehicle/vehicle_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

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

void VehicleInput::ShowModeControls(VehicleControlSettings::Mode mode) {
  using Mode = VehicleControlSettings::Mode;
  const bool arrows = mode == Mode::Buttons;
  if (Button* b = steerLeftButton.Get()) b->gameObject()->SetActive(arrows);
  if (Button* b = steerRightButton.Get()) b->gameObject()->SetActive(arrows);
  if (SteeringWheel* w = steeringWheel.Get()) w->gameObject()->SetActive(mode == Mode::SteeringWheel);
  shownMode_ = static_cast<int>(mode);
}

float VehicleInput::TouchSteering(VehicleControlSettings::Mode mode, float dt) {
  using Mode = VehicleControlSettings::Mode;
  const float target = (Held(steerRightButton) ? 1.0f : 0.0f) - (Held(steerLeftButton) ? 1.0f : 0.0f);
  switch (mode) {
    case Mode::Buttons: {
      const float step = buttonSteerRate * dt;
      buttonSteer_ += std::clamp(target - buttonSteer_, -step, step);
      return buttonSteer_;
    }
    case Mode::SteeringWheel:
      buttonSteer_ = 0.0f;
      return steeringWheel ? steeringWheel->steering() : 0.0f;
    case Mode::Tilt: {
      buttonSteer_ = 0.0f;
      const float a = Input::GetAxis(VehicleControlSettings::tiltAxis);
      const float span = std::max(1e-3f, tiltFullLock - tiltDeadZone);
      const float s = (std::fabs(a) - tiltDeadZone) / span;
      return s <= 0.0f ? 0.0f : std::copysign(std::min(1.0f, s), a);
    }
  }
  return 0.0f;
}

void VehicleInput::Update() {
  const auto mode = VehicleControlSettings::mode;
  if (static_cast<int>(mode) != shownMode_) ShowModeControls(mode);

  const float touchSteer = TouchSteering(mode, Time::deltaTime);
  float keySteer = 0.0f, keyPedal = 0.0f;
  bool keyHandbrake = false;
  if (VehicleControlSettings::useKeyboard) {
    keySteer = Input::GetAxis("Horizontal");
    keyPedal = Input::GetAxis("Vertical");
    keyHandbrake = Input::GetKey(Key::Space);
  }
  // The stronger of the two steers, so a key and a tilt read from one axis never add up.
  steering_ = std::clamp(std::fabs(keySteer) > std::fabs(touchSteer) ? keySteer : touchSteer, -1.0f, 1.0f);
  throttle_ = std::clamp(std::max(Held(accelButton) ? 1.0f : 0.0f, keyPedal), 0.0f, 1.0f);
  brake_ = std::clamp(std::max(Held(brakeButton) ? 1.0f : 0.0f, -keyPedal), 0.0f, 1.0f);
  handbrake_ = Held(handbrakeButton) || keyHandbrake;

  VehicleController* v = VehicleControlSettings::activeVehicle();
  if (VehicleController* old = driven_.Get(); old && old != v) old->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = v;
  if (v) v->SetInput(throttle_, brake_, steering_, handbrake_);
}

void VehicleInput::OnDisable() {
  buttonSteer_ = throttle_ = brake_ = steering_ = 0.0f;
  handbrake_ = false;
  if (VehicleController* v = driven_.Get()) v->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = nullptr;
}

}  // namespace furrow
