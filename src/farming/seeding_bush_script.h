#pragma once
// A seeding cell: the machine passing shows the seedling and the seeding effect for 7 s and
// counts one unit of field progress. No per-frame work.

#include "farming/field_cell.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class Seeding_BushScript : public FieldCell {
 public:
  /// The seedling, hidden until the cell is seeded.
  Ref<GameObject> Bush;
  /// The seeding effect.
  Ref<GameObject> Particle;

 private:
  void Work() override;
  /// Hides Particle 7 s from now.
  void DisableParticle();
};

}  // namespace furrow
