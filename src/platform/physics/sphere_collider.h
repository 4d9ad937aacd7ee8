#pragma once
// A sphere around `center`; the radius is scaled by the largest axis of the object's scale.

#include "platform/physics/collider.h"

namespace furrow {

class SphereCollider : public Collider {
 public:
  /// Radius in metres.
  float radius = 0.5f;

  ColliderShape Describe() const override;
};

}  // namespace furrow
