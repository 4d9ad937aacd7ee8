#pragma once
// Bullet ray callback that keeps the nearest hit whose collider's layer is in a mask. Colliders of
// a body's compound are told apart by the child index Bullet reports.

#ifndef FURROW_PHYSICS_INTERNAL
#error "physics/internal belongs to the physics sources; include the headers of platform/physics"
#endif

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace furrow {

class Collider;

struct LayerRayCallback : btCollisionWorld::RayResultCallback {
  /// User index of our Bullet objects: a Rigidbody's body, or a static collider's object.
  static constexpr int kBodyTag = 1, kColliderTag = 2;

  explicit LayerRayCallback(uint32_t m) : mask(m) {}
  uint32_t mask;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

}  // namespace furrow
