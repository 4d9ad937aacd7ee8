#include "farming/tile_trigger.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void Tile_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kMachine) return;
  if (farming::FieldTargetReached()) {
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->CropingComplete();
    return;
  }
  farming::CountWorkedCell();
  gameObject()->SetActive(false);
}

}  // namespace furrow
