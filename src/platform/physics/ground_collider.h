#pragma once
// Endless flat ground: the plane through the object's position (plus `center`) facing the object's
// up axis; everything below it is inside. Always static, even under a Rigidbody.

#include "platform/physics/collider.h"

namespace furrow {

class GroundCollider : public Collider {
 public:
  ColliderShape Describe() const override;
};

}  // namespace furrow
