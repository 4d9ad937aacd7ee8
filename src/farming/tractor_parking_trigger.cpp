#include "farming/tractor_parking_trigger.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void TractorParking_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kPlayerCollider) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  // The volume stays on: a frozen vehicle cannot leave and come back.
  level::FreezeVehicle();
  level::Hide(gm->Vehicle_PlayingButtons);
  gm->LevelComplete();
}

}  // namespace furrow
