/*
 * Ends a delivery in two stages. Entering the volume aims the arrow at the tractor's starting
 * point, shows the parking trigger, stops the vehicle and opens the instruction list; a routine
 * then shows the panel, clears the load and hides this object.
 */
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
  LevelScript* script = LevelScript::instance.Get();
  if (!gm || !script) return;

  farming::PointArrowAt(gm->tractorInstantiatePoint);
  level::Show(script->TractorParkingTrigger);
  level::FreezeVehicle();
  level::Hide(gm->Vehicle_PlayingButtons);
  // Comes before the flag below is set, since InstructionsNextBtn steps one list per press and an
  // earlier phase still open would go first.
  script->CloseOpenLists();
  // The delivery reuses the after-unhitch list.
  gm->BoolAfterMachineDisconnectedInstruction = true;
  script->StartAfterMachineDisconnectedtInstruction();
  level::Hide(script->DirectionsTowardsField);
  StartRoutine(FinishDelivery());
}

Routine Transporter_Trigger::FinishDelivery() {
  co_await Wait(0.5);
  // Only for a list still open: a panel with no list behind it would step the wrong one.
  if (GameplayManager* gm = GameplayManager::instance.Get(); gm && gm->BoolAfterMachineDisconnectedInstruction)
    level::Show(gm->MissionStartInstructions);
  if (TransporterThings* load = TransporterThings::instance.Get()) load->HideTranspoerThings();
  gameObject()->SetActive(false);
}

}  // namespace furrow
