#include "farming/seeding_bush_script.h"

#include "farming/farming_steps.h"
#include "farming/field_work_clock.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void Seeding_BushScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kMachine) return;
  if (farming::FieldTargetReached()) {
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->CropingComplete();
    return;
  }
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  farming::CountWorkedCell();
  level::Show(Bush);
  level::Show(Particle);
  DisableParticle();
}

void Seeding_BushScript::DisableParticle() {
  FieldWorkClock::After(*this, 7.0, [](Behaviour& self) {
    level::Hide(static_cast<Seeding_BushScript&>(self).Particle);
  });
}

void Seeding_BushScript::OnDisable() {
  if (!gameObject()->activeInHierarchy()) FieldWorkClock::Cancel(*this);
}

}  // namespace furrow
