/*
 * Turns one plant into wheat on two independent timers started by Work: the swap at 2 s and the
 * effect's end at 7 s, so the effect outlasts the swap by 5 s.
 */
#include "farming/spraying_bush_script.h"

#include "level/level_steps.h"

namespace furrow {

void Spraying_BushScript::Work() {
  SwitchOffVolume();
  Count();
  ShowWheat();
  level::Show(Particle);
  DisableParticle();
}

void Spraying_BushScript::ShowWheat() {
  After(2.0, [](Behaviour& self) {
    auto& cell = static_cast<Spraying_BushScript&>(self);
    level::Hide(cell.Bush);
    level::Show(cell.Wheat);
  });
}

void Spraying_BushScript::DisableParticle() {
  After(7.0, [](Behaviour& self) { level::Hide(static_cast<Spraying_BushScript&>(self).Particle); });
}

}  // namespace furrow
