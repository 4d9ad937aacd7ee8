#include "farming/machine_particles.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

void MachineParticles::Start() { instance = this; }

void MachineParticles::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kCropsField) return;
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->isCroping = true;
  level::Show(Particles);
}

void MachineParticles::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag != farming::kCropsField) return;
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->isCroping = false;
  level::Hide(Particles);
}

}  // namespace furrow
