#include "farming/drone_activation_trigger.h"

#include "camera/tractor_navigation.h"
#include "farming/farming_steps.h"
#include "farming/suv_script.h"
#include "level/gameplay_manager.h"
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
  if (TractorNavigation* navigation = TractorNavigation::instance.Get()) level::Show(navigation->Arrow, false);
  level::Show(suv->StaticDrone, false);
  level::Show(suv->FlyingDrone, true);
  level::Show(gm->Vehicle_Camera, false);
  level::Show(gm->Vehicle_PlayingButtons, false);
  level::Show(gm->CurrentTractor, false);
  level::Show(suv->DroneCamera, true);
  level::Show(suv->DroneAreaColliders, true);
  level::Show(gm->DroneControls, true);
  level::Show(gm->CropsStatsBar, true);
  farming::FollowOnMiniMap(suv->FlyingDrone.Get());
  gameObject()->SetActive(false);
}

}  // namespace furrow
