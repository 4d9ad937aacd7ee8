/*
 * Shows the active vehicle's speed, gear and engine state, and toggles its engine from a button.
 * Both the click and Update ask the world's settings for the vehicle each time, so a change of
 * vehicle needs no call here. Awake finds and wires the button; ShowReadouts writes a text only
 * when its value differs from the one last shown.
 */
#include "platform/vehicle/vehicle_dashboard.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

Button* FindNamedButton(GameObject& root, std::string_view name) {
  if (root.name == name)
    if (Button* b = root.GetComponent<Button>()) return b;
  GameObject* o = root.FindChild(name);
  return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace

void VehicleDashboard::Awake() {
  instance = this;
  if (!engineStartButton) engineStartButton = FindNamedButton(*gameObject(), kEngineStartOperation);
  if (Button* b = engineStartButton.Get()) {
    // The click handler holds a Ref, not a bare pointer, so a click after the dashboard is gone
    // does nothing.
    Ref<VehicleDashboard> self(this);
    b->AddOnClick(kEngineStartOperation, [self] {
      if (self) self->EngineStartBtn();
    });
  }
}

void VehicleDashboard::OnEnable() { instance = this; }

void VehicleDashboard::EngineStartBtn() {
  VehicleController* v = VehicleControlSettings::Of(world()).activeVehicle();
  if (!v) return;
  Ref<VehicleController> vehicle(v);  // a hook may remove the vehicle
  beforeEngineToggle.Invoke(*v);
  if (!vehicle) return;
  v->ToggleEngine();
  // Toggling runs the vehicle's own engine hooks, which may remove it as well.
  if (!vehicle) return;
  afterEngineToggle.Invoke(*v);
}

void VehicleDashboard::Update() {
  ShowReadouts(VehicleControlSettings::Of(world()).activeVehicle());
}

void VehicleDashboard::ShowReadouts(const VehicleController* v) {
  // Rounding comes before the comparison, so going from 42.4 to 41.8 km/h stays 42 and leaves the
  // text alone.
  const int speed = v ? static_cast<int>(std::lround(v->speed())) : 0;
  const int gear = v ? v->currentGear() : 0;
  char buf[16];
  if (Text* t = speedText.Get(); t && speed != shownSpeed_) {
    std::snprintf(buf, sizeof buf, "%d", speed);
    t->text = buf;  // short texts stay in the string's own storage
    shownSpeed_ = speed;
  }
  if (Text* t = gearText.Get(); t && gear != shownGear_) {
    if (gear < 0) t->text = "R";
    else if (gear == 0) t->text = "N";
    else {
      std::snprintf(buf, sizeof buf, "%d", gear);
      t->text = buf;
    }
    shownGear_ = gear;
  }
  const int engine = v && v->isEngineOn() ? 1 : 0;
  if (Text* t = engineCaption.Get(); t && engine != shownEngine_) {
    t->text = engine ? engineOnCaption : engineOffCaption;
    shownEngine_ = engine;
  }
}

}  // namespace furrow
