#pragma once
// The Bullet side of a Rigidbody: its compound shape and body (user pointer: the Rigidbody; user
// index LayerRayCallback::kBodyTag). For the physics sources alone.

#ifndef FURROW_PHYSICS_INTERNAL
#error "physics/internal belongs to the physics sources; include the headers of platform/physics"
#endif

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>

#include "platform/physics/rigidbody.h"

namespace furrow {

struct RigidbodyBackend {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;  // after the shape: goes first

  static RigidbodyBackend& Of(const Rigidbody& r) { return *r.backend_; }
};

}  // namespace furrow
