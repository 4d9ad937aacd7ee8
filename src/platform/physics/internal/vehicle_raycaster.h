#pragma once
// The wheel rays of a raycast vehicle. Unlike Bullet's default, it never hits the vehicle's own
// body, ignores objects that do not collide, honours the body's collision layers, and counts
// static ground that is not a rigid body (reported as Bullet's fixed body).

#ifndef FURROW_PHYSICS_INTERNAL
#error "physics/internal belongs to the physics sources; include the headers of platform/physics"
#endif

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace furrow {

class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(btCollisionWorld* world, const btCollisionObject* self) : world_(world), self_(self) {}

  /// Nearest solid hit from `from` to `to`; the ground body, or nullptr on a miss.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld* world_;
  const btCollisionObject* self_;
};

}  // namespace furrow
