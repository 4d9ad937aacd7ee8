#pragma once
// Turns an arrow about the vertical only, towards a goal: an arrow floating over a head or a roof
// reads best lying level, however far below it the goal lies.

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace furrow {

/// `noseDown` tips the arrow's point that many degrees below level, so a camera at the arrow's own
/// height still sees its top face.
inline void TurnLevelTowards(Transform& arrow, const Vec3& goal, float noseDown = 0.0f) {
  Vec3 at = goal;
  at.y = arrow.position().y;
  // Right over the goal there is no way to point: keep the last heading.
  if ((at - arrow.position()).SqrLength() < 1e-6f) return;
  arrow.LookAt(at, Vec3::Up());
  if (noseDown != 0.0f) arrow.SetRotation(arrow.rotation() * Quat::Euler(noseDown, 0, 0));
}

}  // namespace furrow
