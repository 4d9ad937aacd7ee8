/*
 * Describes endless ground by kind, trigger flag and offset; it has no dimensions.
 */
#include "platform/physics/ground_collider.h"

namespace furrow {

ColliderShape GroundCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Ground;
  s.isTrigger = isTrigger;
  s.center = center;
  return s;
}

}  // namespace furrow
