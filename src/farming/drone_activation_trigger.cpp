#include "farming/drone_activation_trigger.h"

#include "camera/tractor_navigation.h"
#include "farming/farming_steps.h"
#include "farming/suv_script.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void DroneActivationTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kPlayerCollider) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  SUVScript* suv = SUVScript::instance.Get();
  if (!gm || !suv) return;  // only the SUV-and-drone levels launch a drone

  level::FreezeVehicle();
  // The drone takes over: an after-engine-start list still open would give the hidden SUV's
  // driving controls back when it ends.
  if (LevelScript* script = LevelScript::instance.Get()) script->CloseOpenLists();
  if (TractorNavigation* navigation = TractorNavigation::instance.Get()) level::Hide(navigation->Arrow);
  level::Hide(suv->StaticDrone);
  level::Show(suv->FlyingDrone);
  level::Hide(gm->Vehicle_Camera);
  level::Hide(gm->Vehicle_PlayingButtons);
  // The SUV's dashboard (engine button, speed, gear, its balance) goes with it: only the
  // drone's controls show while it flies.
  level::Hide(gm->Vehicle_MainCanvas);
  level::Hide(gm->CurrentTractor);
  level::Show(suv->DroneCamera);
  level::Show(suv->DroneAreaColliders);
  level::Show(gm->DroneControls);
  level::Show(gm->CropsStatsBar);
  farming::FollowOnMiniMap(suv->FlyingDrone.Get());
  gameObject()->SetActive(false);
}

}  // namespace furrow
