#pragma once
// The drone takes up and down from the world's gravity, so gravity zones turn it too.

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace furrow::drone {

/// The unit vector opposite to `world`'s gravity (world up without a physics world).
inline Vec3 AntiGravityUp(const World& world) {
  const PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return Vec3::Up();
  const Vec3 g = physics->gravity();
  return g.SqrLength() > 1e-12f ? (g * -1.0f).Normalized() : Vec3::Up();
}

}  // namespace furrow::drone
