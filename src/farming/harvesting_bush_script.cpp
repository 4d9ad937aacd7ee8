#include "farming/harvesting_bush_script.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void Harvesting_BushScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag == farming::kMachine) {
    if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
    farming::CountWorkedCell();
    level::Show(Bush);
    level::Hide(Wheat);
  }
  // Any entry runs the test, so the cut that reaches the target finishes the field at once.
  if (farming::FieldTargetReached())
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->CropingComplete();
}

}  // namespace furrow
