#pragma once
// While the tractor backs towards the machine to hitch, a line from its rear hitch to the
// machine's coupling: green when backing straight on will hitch (HitchReach, the hitching point's
// own volume), orange while it would miss. Hidden at any other time.

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class MeshRenderer;

class HitchingCue : public Behaviour {
 public:
  /// The line: a unit box that is stretched from the hitch to the coupling; set in the scene.
  Ref<GameObject> Line;
  /// Where the coupling is on a free-standing machine, in its own frame (its drawbar's end).
  Vec3 couplingOffset{0, 0.5f, 1.0f};
  /// The line shows only this close to the coupling, metres.
  float showWithin = 15.0f;
  /// Thickness of the line, metres.
  float thickness = 0.09f;
  Color alignedColour = Color::Bytes(60, 220, 90);
  Color missColour = Color::Bytes(245, 120, 40);

  /// The last judgement while the line showed (tests read it).
  bool aligned() const { return aligned_; }

  void LateUpdate() override;

 private:
  GameObject* HitchOf(GameObject& vehicle);
  void Show(bool on);

  Ref<GameObject> vehicle_;
  Ref<GameObject> hitch_;
  Ref<MeshRenderer> look_;
  bool aligned_ = false;
};

}  // namespace furrow
