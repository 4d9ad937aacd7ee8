/*
 * Builds the Bullet shape for a collider description, with the object's scale worked into its
 * dimensions. The offset and trigger flag in the description are not applied here.
 */
#include "platform/physics/internal/bullet_shape.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& d, const Vec3& scale) {
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // Keeps a flat or zero-scaled collider from giving Bullet a dimension of zero.
  auto pos = [](float v) { return std::max(v, 1e-3f); };
  switch (d.kind) {
    case ColliderShape::Kind::Box:
      // Bullet takes half extents: a size of 2 at scale 3 gives 3.
      return std::make_unique<btBoxShape>(btVector3(pos(std::fabs(d.size.x) * s.x * 0.5f),
                                                    pos(std::fabs(d.size.y) * s.y * 0.5f),
                                                    pos(std::fabs(d.size.z) * s.z * 0.5f)));
    case ColliderShape::Kind::Sphere:
      // A sphere cannot stretch, so the largest scale wins.
      return std::make_unique<btSphereShape>(pos(std::fabs(d.radius) * std::max(s.x, std::max(s.y, s.z))));
    case ColliderShape::Kind::Capsule: {
      int a = std::clamp(d.direction, 0, 2);
      float along = a == 0 ? s.x : (a == 1 ? s.y : s.z);
      float other = a == 0 ? std::max(s.y, s.z) : (a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      float r = pos(std::fabs(d.radius) * other);
      // Bullet's height leaves out the caps: height 2 with radius 0.5 gives 1, and anything
      // shorter than two radii gives 0, a ball.
      float h = std::max(0.0f, std::fabs(d.height) * along - 2 * r);
      if (a == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Ground: return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

}  // namespace furrow
