#include "farming/transporter_trigger.h"

#include "farming/farming_steps.h"
#include "farming/transporter_things.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void Transporter_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kPlayerCollider) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  LevelScript* level = LevelScript::instance.Get();
  if (!gm || !level) return;

  farming::PointArrowAt(gm->tractorInstantiatePoint);
  level::Show(level->TractorParkingTrigger, true);
  level::FreezeVehicle();
  level::Show(gm->Vehicle_PlayingButtons, false);
  // The delivery reuses the after-unhitch list.
  gm->BoolAfterMachineDisconnectedInstruction = true;
  level->StartAfterMachineDisconnectedtInstruction();
  level::Show(level->DirectionsTowardsField, false);
  StartRoutine(FinishDelivery());
}

Routine Transporter_Trigger::FinishDelivery() {
  co_await Wait(0.5);
  if (GameplayManager* gm = GameplayManager::instance.Get()) level::Show(gm->MissionStartInstructions, true);
  if (TransporterThings* load = TransporterThings::instance.Get()) load->HideTranspoerThings();
  gameObject()->SetActive(false);
}

}  // namespace furrow
