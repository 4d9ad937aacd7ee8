#include "farming/petrolpump_trigger.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void Petrolpump_Trigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kPlayerCollider) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  // The pump serves once; the object stays in the scene.
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  level::Show(gm->Vehicle_PlayingButtons, false);
  level::FreezeVehicle();
  StartRoutine(OpenPetrolPanel());
}

Routine Petrolpump_Trigger::OpenPetrolPanel() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) {
    level::Show(gm->PetrolfillingAnim, false);
    level::Show(gm->PetrolpumpNotEnoughCash, false);
    level::Show(gm->PetrolFillingButtons, true);
  }
  co_await Wait(0.6);
  if (GameplayManager* gm = GameplayManager::instance.Get()) level::Show(gm->PetrolfullingPanel, true);
}

}  // namespace furrow
