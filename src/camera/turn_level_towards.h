#pragma once
// Turns an arrow about the vertical only, towards a goal: an arrow floating over a head or a roof
// reads best lying level, however far below it the goal lies.

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace furrow {

inline void TurnLevelTowards(Transform& arrow, const Vec3& goal) {
  Vec3 at = goal;
  at.y = arrow.position().y;
  // Right over the goal there is no way to point: keep the last heading.
  if ((at - arrow.position()).SqrLength() < 1e-6f) return;
  arrow.LookAt(at, Vec3::Up());
}

}  // namespace furrow
