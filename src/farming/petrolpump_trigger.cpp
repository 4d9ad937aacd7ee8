/*
 * Reacts to the vehicle body by switching off its own volume, hiding the driving buttons, freezing
 * the vehicle and starting a routine that resets the refuelling panel before showing it.
 */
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
  // Returns before the volume is switched off, so an entry without a manager does not use up the
  // single reaction.
  if (!gm) return;
  // The pump serves once; the object stays in the scene.
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  level::Hide(gm->Vehicle_PlayingButtons);
  level::FreezeVehicle();
  StartRoutine(OpenPetrolPanel());
}

Routine Petrolpump_Trigger::OpenPetrolPanel() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) {
    level::Hide(gm->PetrolfillingAnim);
    level::Hide(gm->PetrolpumpNotEnoughCash);
    level::Show(gm->PetrolFillingButtons);
  }
  // The manager is looked up again after the wait instead of being held across it.
  co_await Wait(0.6);
  if (GameplayManager* gm = GameplayManager::instance.Get()) level::Show(gm->PetrolfullingPanel);
}

}  // namespace furrow
