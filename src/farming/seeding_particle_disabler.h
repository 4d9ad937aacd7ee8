#pragma once
// An inert companion a seeding cell may carry; it keeps a link to the cell's script and does
// nothing with it.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Seeding_BushScript;

class Seeding_ParticleDisabler : public Behaviour {
 public:
  /// The cell's seeding script; set in the scene, not used.
  Ref<Seeding_BushScript> bushscript;

  void Start() override;
  /// Does nothing.
  void DisableParticle();
};

}  // namespace furrow
