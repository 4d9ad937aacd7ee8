#pragma once
// What a ray or line cast hit. Cleared to all zeros before each cast, so a miss leaves it empty.

#include "platform/core/math.h"

namespace furrow {

class Collider;

struct RaycastHit {
  /// World point where the ray met the surface.
  Vec3 point;
  /// Surface normal at that point (unit length).
  Vec3 normal;
  /// Distance from the ray's origin to `point`.
  float distance = 0.0f;
  /// The collider hit; valid during the frame of the cast.
  Collider* collider = nullptr;
};

}  // namespace furrow
