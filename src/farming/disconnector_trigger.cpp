#include "farming/disconnector_trigger.h"

#include "camera/vehicle_camera_config.h"
#include "farming/farming_steps.h"
#include "farming/machine_state.h"
#include "farming/sounds.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void Disconnector_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kPlayerCollider) return;
  MachineState* machines = MachineState::instance.Get();
  GameplayManager* gm = GameplayManager::instance.Get();
  LevelScript* script = LevelScript::instance.Get();
  // Nothing hitched yet: nothing to leave behind, and the level does not move on.
  if (!machines || !machines->currentMachine || !gm || !script) return;

  level::Hide(machines->currentMachine);
  farming::PointArrowAt(gm->tractorInstantiatePoint);
  level::Show(script->TractorParkingTrigger);
  // The free-standing form never moved, so the machine is back where it stood before the hitch.
  level::Show(machines->currentMachineToDisable);
  if (Sounds* sounds = Sounds::instance.Get())
    if (AudioSource* sfx = sounds->HighSFX.Get()) sfx->PlayOneShot(sounds->MachineDetached);
  level::FreezeVehicle();
  level::Hide(gm->Vehicle_PlayingButtons);
  script->CloseOpenLists();
  gm->BoolAfterMachineDisconnectedInstruction = true;
  script->StartAfterMachineDisconnectedtInstruction();
  StartRoutine(ShowInstructionsAfterUnhitch());
}

Routine Disconnector_Trigger::ShowInstructionsAfterUnhitch() {
  co_await Wait(0.5);
  // Only for a list still open: a panel with no list behind it would step the wrong one.
  if (GameplayManager* gm = GameplayManager::instance.Get(); gm && gm->BoolAfterMachineDisconnectedInstruction)
    level::Show(gm->MissionStartInstructions);
  if (VehicleCameraConfig* framing = VehicleCameraConfig::instance.Get()) framing->ApplyTractorCamSettings();
  gameObject()->SetActive(false);
}

}  // namespace furrow
