#pragma once
// Whether backing straight on brings the tractor's rear hitch into a hitching point's volume. The
// hitching point hitches at the first touch of the hitch's box, so the volume it reacts to is the
// one rule: lined up, the straight line back from the hitch meets the volume (widened by what the
// hitch box surely reaches) within `reach` metres. How far off the line may point and still hitch therefore depends on
// how far away and how wide the volume is, as it does for the trigger itself.

#include "platform/core/math.h"

namespace furrow {

class BoxCollider;

class HitchReach {
 public:
  /// A box in the world: centre, orientation and half its size.
  struct Volume {
    Vec3 centre;
    Quat rotation;
    Vec3 half;
  };

  struct Verdict {
    /// Backing straight on hitches within the reach.
    bool willHitch = false;
    /// Level distance from the hitch to the coupling, metres.
    float distance = 0.0f;
    /// Level angle between the way the tractor backs and the way to the coupling, degrees.
    float angle = 0.0f;
  };

  /// The world box of a box collider as it is placed now.
  static Volume VolumeOf(const BoxCollider& box);

  /// `hitch`: the rear hitch's position; `back`: the way the tractor backs (its rear);
  /// `hitchRadius`: the hitch box's smallest half size, which it surely reaches around its centre
  /// whichever way it is turned; `coupling`: where the machine's drawbar ends, which the distance
  /// and angle are measured to.
  static Verdict Judge(const Vec3& hitch, const Vec3& back, float hitchRadius, const Volume& volume,
                       const Vec3& coupling, float reach);

  /// How far back from the hitch counts as lined up, metres.
  static constexpr float kReach = 12.0f;
};

}  // namespace furrow
