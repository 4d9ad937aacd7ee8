#pragma once
// A box of `size` around `center`, scaled by the object's scale.

#include "platform/physics/collider.h"

namespace furrow {

class BoxCollider : public Collider {
 public:
  /// Full size along the local x, y and z axes.
  Vec3 size{1, 1, 1};

  ColliderShape Describe() const override;
};

}  // namespace furrow
