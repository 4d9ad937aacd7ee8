#include "farming/spraying_bush_script.h"

#include "farming/farming_steps.h"
#include "farming/field_work_clock.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void Spraying_BushScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kMachine) return;
  // The pass that finds the target reached ends the field work and leaves this cell unsprayed.
  if (farming::FieldTargetReached()) {
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->SprayingComplete();
    return;
  }
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  farming::CountWorkedCell();
  ShowWheat();
  level::Show(Particle);
  DisableParticle();
}

void Spraying_BushScript::ShowWheat() {
  FieldWorkClock::After(*this, 2.0, [](Behaviour& self) {
    auto& cell = static_cast<Spraying_BushScript&>(self);
    level::Hide(cell.Bush);
    level::Show(cell.Wheat);
  });
}

void Spraying_BushScript::DisableParticle() {
  FieldWorkClock::After(*this, 7.0, [](Behaviour& self) {
    level::Hide(static_cast<Spraying_BushScript&>(self).Particle);
  });
}

void Spraying_BushScript::OnDisable() {
  if (!gameObject()->activeInHierarchy()) FieldWorkClock::Cancel(*this);
}

}  // namespace furrow
