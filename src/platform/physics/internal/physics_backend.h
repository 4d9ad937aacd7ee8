#pragma once
// The Bullet world behind a PhysicsWorld. For the physics sources alone.

#ifndef FURROW_PHYSICS_INTERNAL
#error "physics/internal belongs to the physics sources; include the headers of platform/physics"
#endif

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"

namespace furrow {

struct PhysicsBackend {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  static PhysicsBackend& Of(const PhysicsWorld& w) { return *w.backend_; }
  /// Bullet's pre-tick callback: passes the step's start to the world's hook.
  static void PreTick(btDynamicsWorld* world, btScalar) {
    const auto* owner = static_cast<const PhysicsWorld*>(world->getWorldUserInfo());
    if (owner->stepHook_) owner->stepHook_(owner->stepHookUser_);
  }
};

}  // namespace furrow
