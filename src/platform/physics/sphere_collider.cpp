/*
 * Packs the sphere's current centre, radius and trigger flag, unscaled, into a ColliderShape.
 */
#include "platform/physics/sphere_collider.h"

namespace furrow {

ColliderShape SphereCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.isTrigger = isTrigger;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace furrow
