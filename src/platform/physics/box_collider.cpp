/*
 * Copies the box's current settings into a ColliderShape, leaving radius and height at zero.
 */
#include "platform/physics/box_collider.h"

namespace furrow {

ColliderShape BoxCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.isTrigger = isTrigger;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace furrow
