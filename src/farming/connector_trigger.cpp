/*
 * Answers the rear hitch's touch by hitching Machine through MachineState, then stops the vehicle
 * and swaps its driving buttons for the after-hitch instructions. The entry handler changes the
 * level's state at once; the routine it starts waits, opens the panel and switches this object
 * off.
 */
#include "farming/connector_trigger.h"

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

void Connector_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kTractorBack) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  LevelScript* script = LevelScript::instance.Get();
  if (!gm || !script) return;

  if (MachineState* machines = MachineState::instance.Get()) {
    // ConnectMachine takes no argument, so the kind has to be in place before the call.
    machines->MachineToConnect = Machine;
    machines->ConnectMachine();
  }
  farming::PointArrowAt(gm->Field);
  if (Sounds* sounds = Sounds::instance.Get())
    if (AudioSource* sfx = sounds->HighSFX.Get()) sfx->PlayOneShot(sounds->MachineConnected);
  level::FreezeVehicle();
  level::Hide(gm->Vehicle_PlayingButtons);
  // Older lists are closed before the after-hitch flag goes up, so closing them comes too early to
  // touch the new list.
  script->CloseOpenLists();
  gm->BoolAfterMachineConnectedInstruction = true;
  script->AfterMachineConnectedtNextInstruction();
  level::Show(gm->CropsStatsBar);
  StartRoutine(ShowInstructionsAfterHitch());
}

Routine Connector_Trigger::ShowInstructionsAfterHitch() {
  co_await Wait(0.5);
  // Only for a list still open: a panel with no list behind it would step the wrong one.
  if (GameplayManager* gm = GameplayManager::instance.Get(); gm && gm->BoolAfterMachineConnectedInstruction)
    level::Show(gm->MissionStartInstructions);
  if (LevelScript* script = LevelScript::instance.Get()) level::Show(script->DirectionsTowardsField);
  // Comes last because a routine stops with its object: hidden any earlier, the panel would not
  // open.
  gameObject()->SetActive(false);
}

}  // namespace furrow
