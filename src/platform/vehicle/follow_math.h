#pragma once
// The arithmetic shared by the chase camera and the farmer's follow camera: where "behind and
// above" a target is, and frame-rate independent easing towards it.

#include <cmath>

#include "platform/core/math.h"

namespace furrow::follow {

/// The target's heading flattened onto the ground (world forward when it points straight up or down).
inline Vec3 FlatForward(const Quat& rotation) {
  Vec3 f = rotation * Vec3::Forward();
  f.y = 0.0f;
  Vec3 n = f.Normalized();
  return n.SqrLength() > 0.0f ? n : Vec3::Forward();
}

/// The point `distance` behind and `height` above a target at `position` facing `heading` (flat, unit).
inline Vec3 BehindAndAbove(const Vec3& position, const Vec3& heading, float distance, float height) {
  return position - heading * distance + Vec3::Up() * height;
}

/// Share of the way to go this frame when easing at `rate` per second: the same path whatever the
/// frame time. A rate of 0 or less, or no time, stays put.
inline float EaseFactor(float rate, float dt) {
  if (rate <= 0.0f || dt <= 0.0f) return 0.0f;
  return 1.0f - std::exp(-rate * dt);
}

}  // namespace furrow::follow
