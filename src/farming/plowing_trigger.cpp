#include "farming/plowing_trigger.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void Plowing_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kMachine) return;
  if (farming::FieldTargetReached()) {
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->CropingComplete();
    return;
  }
  farming::CountWorkedCell();
  if (auto* earth = gameObject()->GetComponent<MeshRenderer>()) earth->SetEnabled(true);
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
}

}  // namespace furrow
