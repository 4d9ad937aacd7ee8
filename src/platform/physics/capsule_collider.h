#pragma once
// A capsule around `center` along a local axis: a cylinder with half-sphere caps.

#include "platform/physics/collider.h"

namespace furrow {

class CapsuleCollider : public Collider {
 public:
  /// Radius of the cylinder and caps.
  float radius = 0.5f;
  /// Full height, caps included (never less than two radii).
  float height = 2.0f;
  /// Axis: 0 = x, 1 = y, 2 = z.
  int direction = 1;

  ColliderShape Describe() const override;
};

}  // namespace furrow
