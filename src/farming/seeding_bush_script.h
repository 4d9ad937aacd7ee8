#pragma once
// A seeding cell: the machine passing shows the seedling and the seeding effect for 7 s and
// counts one unit of field progress. No per-frame work.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class Seeding_BushScript : public Behaviour {
 public:
  /// The seedling, hidden until the cell is seeded.
  Ref<GameObject> Bush;
  /// The seeding effect.
  Ref<GameObject> Particle;

  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;

 private:
  /// Hides Particle 7 s from now.
  void DisableParticle();
};

}  // namespace furrow
