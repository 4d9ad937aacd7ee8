#pragma once
// Analogue wishes through controls that are only ever on or off: a key or an on-screen button
// held for some frames and not for others.

#include <algorithm>

namespace furrow {

/// Which side of a two-way control to hold (-1, 0 or 1) so that what it drives, `seen`, follows
/// `target`. For controls that move towards the held side by themselves and back to rest when
/// let go (the smoothed key axes, the steering arrows): hold while short of the target.
inline int FollowWith(float target, float seen) {
  constexpr float kRest = 0.02f;  // a wish this small is "leave it alone"
  if (target > kRest) return seen < target ? 1 : 0;
  if (target < -kRest) return seen > target ? -1 : 0;
  return 0;
}

/// On in the share of frames `target` (0..1) asks for, spread evenly (first-order sigma-delta),
/// for controls that act at once while held (the pedal buttons).
class DutyCycle {
 public:
  bool Step(float target) {
    debt_ += std::clamp(target, 0.0f, 1.0f);
    if (debt_ < 0.5f) return false;
    debt_ -= 1.0f;
    return true;
  }
  void Reset() { debt_ = 0.0f; }

 private:
  float debt_ = 0.0f;
};

}  // namespace furrow
