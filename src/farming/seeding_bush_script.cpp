/*
 * Runs one seeding cell: Work switches the volume off, counts, shows both objects and leaves a
 * timer to hide the effect.
 */
#include "farming/seeding_bush_script.h"

#include "level/level_steps.h"

namespace furrow {

void Seeding_BushScript::Work() {
  SwitchOffVolume();
  Count();
  level::Show(Bush);
  level::Show(Particle);
  DisableParticle();
}

void Seeding_BushScript::DisableParticle() {
  After(7.0, [](Behaviour& self) { level::Hide(static_cast<Seeding_BushScript&>(self).Particle); });
}

}  // namespace furrow
