/*
 * Shows or hides one effect object from two inputs: a private flag set by tag-filtered trigger
 * events, and the manager's isCroping, read afresh each frame. The trigger handlers write both
 * inputs and apply them at once; Update picks up changes made to the switch elsewhere.
 */
#include "farming/machine_particles.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void MachineParticles::Start() { instance = this; }

void MachineParticles::Update() { Apply(); }

void MachineParticles::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kCropsField) return;
  overField_ = true;
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->isCroping = true;
  Apply();
}

void MachineParticles::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag != farming::kCropsField) return;
  overField_ = false;
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->isCroping = false;
  Apply();
}

void MachineParticles::Apply() {
  const GameplayManager* gm = GameplayManager::instance.Get();
  // Without a manager there is no switch to read: the field alone decides.
  const bool on = overField_ && (!gm || gm->isCroping);
  GameObject* fx = Particles.Get();
  // Acts only on a difference, so the per-frame call does not repeat SetActive.
  if (fx && fx->activeSelf() != on) fx->SetActive(on);
}

}  // namespace furrow
