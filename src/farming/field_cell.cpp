/*
 * Fixes the order of a pass over a cell, with the completion test before or after the work as
 * test_ says. The derived cell supplies Work, which calls back into the volume, count and timer
 * steps here.
 */
#include "farming/field_cell.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void FieldCell::OnTriggerEnter(Collider& other) {
  const bool machine = other.gameObject()->tag == farming::kMachine;
  if (test_ == Test::AfterEveryEntry) {
    if (machine) Work();
    FinishIfTargetReached();
    return;
  }
  // With a target of 10, the tenth cell is worked as usual and the next machine entry ends the
  // field instead.
  if (!machine || FinishIfTargetReached()) return;
  Work();
}

void FieldCell::OnDisable() {
  // Switching off only this component leaves its timed steps waiting; they are dropped once the
  // object is hidden, by itself or through a parent.
  if (timed_ && !gameObject()->activeInHierarchy()) FieldWorkClock::Cancel(*this);
}

void FieldCell::SwitchOffVolume() {
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
}

void FieldCell::Count() { farming::CountWorkedCell(); }

void FieldCell::After(double seconds, FieldWorkClock::Step step) {
  timed_ = true;
  FieldWorkClock::After(*this, seconds, step);
}

bool FieldCell::FinishIfTargetReached() const {
  if (!farming::FieldTargetReached()) return false;
  if (GameplayManager* gm = GameplayManager::instance.Get()) {
    if (finish_ == Finish::SprayingComplete) gm->SprayingComplete();
    else gm->CropingComplete();
  }
  return true;
}

}  // namespace furrow
