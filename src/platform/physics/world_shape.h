#pragma once
// A collider's shape placed in the world, with the overlap and ray tests the trigger search needs.

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace furrow {

struct WorldShape {
  using Kind = ColliderShape::Kind;
  Kind kind = Kind::Box;
  /// Box and sphere centre; capsule segment middle; a point of the ground plane.
  Vec3 c;
  /// Box axes (unit); ground: axis[1] is the plane normal.
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  /// Box half sizes.
  Vec3 half;
  /// Capsule segment ends.
  Vec3 p0, p1;
  /// Sphere and capsule radius.
  float radius = 0.0f;
  /// World box around the shape (huge for ground).
  Vec3 lo, hi;

  /// Places `s` at a pose with the object's lossy scale.
  static WorldShape Make(const ColliderShape& s, const Vec3& position, const Quat& rotation, const Vec3& scale);
  /// True when the two solids share volume (touching faces do not count).
  static bool Overlap(const WorldShape& a, const WorldShape& b);
  bool BoxesOverlap(const WorldShape& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z && o.lo.z < hi.z;
  }
  /// First entry of the ray o + t·d (d unit) with 0 <= t <= maxT; a ray starting inside misses.
  bool Raycast(const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) const;
};

}  // namespace furrow
