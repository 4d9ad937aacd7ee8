#include "drone/gravity_rotator.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace furrow {

// Neither step looks at who came or went: any leaving restores standard gravity.
void GravityRotator::OnTriggerEnter(Collider& /*other*/) {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SetGravity({0.0f, 0.0f, 9.81f});
}

void GravityRotator::OnTriggerExit(Collider& /*other*/) {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SetGravity({0.0f, -9.81f, 0.0f});
}

}  // namespace furrow
