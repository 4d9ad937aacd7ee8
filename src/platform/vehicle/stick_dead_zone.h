#pragma once
// A controller stick at rest rarely reads exactly zero: readings inside the dead zone count as
// centred, and the rest of the travel is stretched back to the full 0..1, so a small push still
// starts gently instead of jumping.

#include <algorithm>
#include <cmath>

namespace furrow {

/// How far a stick or trigger moves before it counts, as a share of its travel.
inline constexpr float kStickDeadZone = 0.15f;

/// `v` (-1..1) with the centred band `zone` read as 0 and the rest scaled to reach ±1.
inline float ApplyDeadZone(float v, float zone = kStickDeadZone) {
  const float a = std::fabs(v);
  if (a <= zone || zone >= 1.0f) return 0.0f;
  return std::copysign(std::min(1.0f, (a - zone) / (1.0f - zone)), v);
}

}  // namespace furrow
