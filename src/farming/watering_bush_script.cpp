/*
 * Runs one watering cell: the volume goes off and the unit is counted before the growth animator
 * and the effect are switched on.
 */
#include "farming/watering_bush_script.h"

#include "level/level_steps.h"
#include "platform/graphics/animator.h"

namespace furrow {

void Watering_BushScript::Work() {
  SwitchOffVolume();
  Count();
  if (Animator* growth = Bush.Get()) growth->SetEnabled(true);
  level::Show(Particle);
  DisableParticle();
}

void Watering_BushScript::DisableParticle() {
  After(7.0, [](Behaviour& self) { level::Hide(static_cast<Watering_BushScript&>(self).Particle); });
}

}  // namespace furrow
