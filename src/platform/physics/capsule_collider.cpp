/*
 * Copies the capsule's current settings into a ColliderShape, unscaled, with the height still
 * including both caps.
 */
#include "platform/physics/capsule_collider.h"

namespace furrow {

ColliderShape CapsuleCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.isTrigger = isTrigger;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace furrow
