/*
 * Casts a wheel's ray into the Bullet world and reports the nearest solid hit: castRay copies the
 * body's own collision filter into a WheelRay, which also rejects the body itself, and returns a
 * rigid body for the wheel to push against.
 */
#include "platform/physics/internal/vehicle_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace furrow {

namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Without the self test a ray that meets the chassis would take the vehicle's own body for
    // ground; objects without contact response, such as trigger volumes, must not carry a wheel.
    if (o == self_ || !o->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

  const btCollisionObject* self_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, self_);
  if (const btBroadphaseProxy* p = self_->getBroadphaseHandle()) {
    // The wheels see what the body itself collides with.
    ray.m_collisionFilterGroup = p->m_collisionFilterGroup;
    ray.m_collisionFilterMask = p->m_collisionFilterMask;
  }
  world_->rayTest(from, to, ray);
  // On a miss result stays untouched, so callers must check the pointer first.
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
  // Static ground may be a bare collision object; friction then pushes against the fixed body.
  return body ? const_cast<btRigidBody*>(body) : &btTypedConstraint::getFixedBody();
}

}  // namespace furrow
