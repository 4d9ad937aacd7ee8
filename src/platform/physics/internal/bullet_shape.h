#pragma once
// The Bullet shape of a solid collider, sized by the object's lossy scale. Ground is a plane
// through the shape's origin facing its local up.

#ifndef FURROW_PHYSICS_INTERNAL
#error "physics/internal belongs to the physics sources; include the headers of platform/physics"
#endif

#include <memory>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

class btCollisionShape;

namespace furrow {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, const Vec3& scale);

}  // namespace furrow
