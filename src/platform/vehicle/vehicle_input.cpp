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
  Bind(steerLeftButton, kSteerLeft, &VehicleInput::left_);
  Bind(steerRightButton, kSteerRight, &VehicleInput::right_);
  Bind(accelButton, kAccel, &VehicleInput::accel_);
  Bind(brakeButton, kBrake, &VehicleInput::brakeHold_);
  Bind(handbrakeButton, kHandbrake, &VehicleInput::handbrakeHold_);
  if (!steeringWheel) {
    std::vector<SteeringWheel*> found;
    world().FindAll(found, true);
    if (!found.empty()) steeringWheel = found.front();
  }
}

void VehicleInput::Bind(Ref<Button>& slot, const char* name, Hold VehicleInput::*hold) {
  if (!slot) {
    GameObject* o = gameObject()->FindChild(name);
    if (!o) o = world().Find(name, true);
    if (o) slot = o->GetComponent<Button>();
  }
  Button* b = slot.Get();
  if (!b) return;
  Ref<VehicleInput> self(this);
  b->AddOnPointerDown(name, [self, hold] {
    if (self) (self.Get()->*hold).held = true;
  });
  b->AddOnPointerUp(name, [self, hold] {
    if (self) (self.Get()->*hold).held = false;
  });
}

bool VehicleInput::Held(const Ref<Button>& b, Hold& h) {
  // A button hidden while held never sees its finger lift: let go of it here.
  if (h.held && !(b && b->CanReceive())) h.held = false;
  return h.held;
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
  const float target = (Held(steerRightButton, right_) ? 1.0f : 0.0f) - (Held(steerLeftButton, left_) ? 1.0f : 0.0f);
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
  throttle_ = std::clamp(std::max(Held(accelButton, accel_) ? 1.0f : 0.0f, keyPedal), 0.0f, 1.0f);
  brake_ = std::clamp(std::max(Held(brakeButton, brakeHold_) ? 1.0f : 0.0f, -keyPedal), 0.0f, 1.0f);
  handbrake_ = Held(handbrakeButton, handbrakeHold_) || keyHandbrake;

  VehicleController* v = VehicleControlSettings::activeVehicle();
  if (VehicleController* old = driven_.Get(); old && old != v) old->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = v;
  if (v) v->SetInput(throttle_, brake_, steering_, handbrake_);
}

void VehicleInput::OnDisable() {
  left_ = right_ = accel_ = brakeHold_ = handbrakeHold_ = Hold{};
  buttonSteer_ = throttle_ = brake_ = steering_ = 0.0f;
  handbrake_ = false;
  if (VehicleController* v = driven_.Get()) v->SetInput(0.0f, 0.0f, 0.0f, false);
  driven_ = nullptr;
}

}  // namespace furrow
