/*
 * Compares the manager's current tractor with the one in hand on every frame, moves the recovery
 * over when they differ, then refreshes the button and label. The recovery calls back into SafeAt,
 * which collects the level's volumes on the first question and reuses them until the level or the
 * vehicle changes.
 */
#include "level/vehicle_reset.h"

#include <cmath>
#include <cstdio>

#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

constexpr const char* kIdleLabel = "RESET";

}  // namespace

void VehicleReset::Awake() { instance = this; }

void VehicleReset::ResetBtn() {
  if (VehicleRecovery* r = recovery_.Get()) r->RequestReset();
  ShowState();
}

bool VehicleReset::SafeAt(const VehicleRecovery::Pose& pose) {
  GameObject* vehicle = vehicle_.Get();
  LevelScript* level = LevelScript::instance.Get();
  if (!vehicle || !level) return false;
  if (rulesOf_.Get() != level) {
    rules_.Collect(*level->gameObject(), vehicle);
    rulesOf_ = level;
  }
  return rules_.SafeAt(*vehicle, pose);
}

void VehicleReset::Update() {
  GameplayManager* gm = GameplayManager::instance.Get();
  GameObject* vehicle = gm ? gm->CurrentTractor.Get() : nullptr;
  // The second test covers a vehicle that stays while its recovery is missing.
  if (vehicle != vehicle_.Get() || (vehicle && !recovery_)) Attach(vehicle);
  ShowState();
}

void VehicleReset::Attach(GameObject* vehicle) {
  vehicle_ = vehicle;
  recovery_ = nullptr;
  rulesOf_ = nullptr;  // the volumes to leave out are the new vehicle's
  if (!vehicle) return;
  VehicleRecovery* r = vehicle->GetComponent<VehicleRecovery>();
  if (!r) r = vehicle->AddComponent<VehicleRecovery>();
  // Captures a Ref instead of a bare `this`, since the callback lives on the vehicle; with no
  // reset object left to ask, the answer is no.
  r->safeAt = [self = Ref<VehicleReset>(this)](const VehicleRecovery::Pose& pose) {
    VehicleReset* reset = self.Get();
    return reset && reset->SafeAt(pose);
  };
  recovery_ = r;
}

void VehicleReset::ShowState() {
  const VehicleRecovery* r = recovery_.Get();
  if (Button* b = resetButton.Get()) b->interactable = r && r->canReset();
  // Rounds up to tenths: 2.24 s shows 2.3, while a product of 23.0001 from float error stays at
  // 2.3 and does not jump to 2.4.
  const int tenths = r && r->pending() ? static_cast<int>(std::ceil(r->countdown() * 10.0f - 1e-3f)) : -1;
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  Text* label = resetLabel.Get();
  if (!label) return;
  if (tenths < 0) {
    label->text = kIdleLabel;
    return;
  }
  char line[24];
  std::snprintf(line, sizeof line, "RESET %d.%d", tenths / 10, tenths % 10);
  label->text = line;
}

}  // namespace furrow
