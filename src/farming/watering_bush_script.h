#pragma once
// A watering cell: the machine passing starts the plant's growth animation, shows the watering
// effect for 7 s and counts one unit of field progress. No per-frame work.

#include "farming/field_cell.h"
#include "platform/core/ref.h"

namespace furrow {

class Animator;
class GameObject;

class Watering_BushScript : public FieldCell {
 public:
  /// The plant's animator, disabled by the scene; enabling it plays the growth.
  Ref<Animator> Bush;
  /// The watering effect.
  Ref<GameObject> Particle;

 private:
  void Work() override;
  /// Hides Particle 7 s from now.
  void DisableParticle();
};

}  // namespace furrow
