#include "farming/tractor_trigger.h"

#include "camera/tractor_navigation.h"
#include "farming/farming_steps.h"
#include "farming/machine_state.h"
#include "farming/suv_script.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "level/transporter_level.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/chase_camera.h"

namespace furrow {

void TractorTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kFarmerCollider) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  LevelScript* script = LevelScript::instance.Get();
  if (!gm || !script) return;
  // Not while the opening texts are still up: their end hands the farmer his controls and takes
  // the driving interface away, which would strand him in the seat.
  if (script->openingListRunning()) return;

  // Switched off for good: showing the object again later does not let the farmer in twice.
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  gm->TractorInstruction = true;
  level::Hide(gm->FarmerControls);
  level::Show(gm->Vehicle_MainCanvas);
  level::Show(gm->Vehicle_Canvas);
  level::Show(gm->Vehicle_Camera);
  level::Hide(gm->PlayerFarmer);
  level::Hide(gm->FarmerCamera);
  if (ChaseCamera* camera = ChaseCamera::instance.Get()) camera->SetTarget(gm->CurrentTractor.Get());
  if (TractorNavigation* navigation = TractorNavigation::instance.Get()) level::Show(navigation->Arrow);
  level::Show(script->ConnectorTrigger);
  farming::FollowOnMiniMap(gm->CurrentTractor.Get());
  if (SUVScript::instance) level::Show(script->DirectionsTowardsField);
  if (TransporterLevel::instance) {
    level::Show(script->DirectionsTowardsField);
    level::ReleaseVehicle();
    if (MachineState* machines = MachineState::instance.Get()) level::SetKinematic(machines->Trolly, false);
  }
  // The driving controls stay hidden: the after-getting-in instructions show them when they end.
  gameObject()->SetActive(false);
}

}  // namespace furrow
