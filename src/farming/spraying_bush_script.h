#pragma once
// A cell of the drone's spraying field: the sprayer passing shows the spray effect for 7 s,
// turns the plant into wheat after 2 s and counts one unit of field progress; the pass after the
// target was reached finishes the field with SprayingComplete instead, and leaves this cell
// unsprayed. No per-frame work.

#include "farming/field_cell.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class Spraying_BushScript : public FieldCell {
 public:
  Spraying_BushScript() : FieldCell(Test::BeforeWork, Finish::SprayingComplete) {}

  /// The plant before spraying.
  Ref<GameObject> Bush;
  /// The spraying effect.
  Ref<GameObject> Particle;
  /// The grown wheat, hidden until sprayed.
  Ref<GameObject> Wheat;

 private:
  void Work() override;
  /// Hides Bush and shows Wheat 2 s from now.
  void ShowWheat();
  /// Hides Particle 7 s from now.
  void DisableParticle();
};

}  // namespace furrow
