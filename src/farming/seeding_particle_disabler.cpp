/*
 * Both methods are empty, so the component changes nothing when it runs.
 */
#include "farming/seeding_particle_disabler.h"

namespace furrow {

void Seeding_ParticleDisabler::Start() {}

void Seeding_ParticleDisabler::DisableParticle() {}

}  // namespace furrow
