#include "platform/vehicle/raycast_rig.h"

#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

RaycastRig::RaycastRig(StepFn step, MountFn mount) : step_(std::move(step)), mount_(std::move(mount)) {}

RaycastRig::~RaycastRig() { Teardown(); }

bool RaycastRig::Ensure(const Component& owner, size_t wheelCount) {
  Rigidbody* rb = body_.Get();
  if (!rb) {
    // The vehicle goes with its body, even where a new body takes the old one's place (and
    // address): the vehicle's physics still points at the old one.
    Teardown();
    rb = owner.gameObject()->GetComponent<Rigidbody>();
    body_ = rb;
  }
  PhysicsWorld* physics = owner.world().GetSystem<PhysicsWorld>();
  if (!rb || !physics || wheelCount == 0) {
    Teardown();
    return false;
  }
  if (vehicle_ && &vehicle_->chassis() == rb && &vehicle_->physics() == physics && builtWheels_ == wheelCount)
    return true;
  Teardown();
  // Stepped inside each physics substep, so forces use the step the physics really takes.
  vehicle_ = std::make_unique<RaycastVehicle>(*rb, *physics, step_);
  mount_(*vehicle_, *rb);
  builtWheels_ = wheelCount;
  // The physics puts sleeping bodies to rest; a parked vehicle may sleep, a driven one wakes.
  vehicle_->ResetSuspension();
  return true;
}

void RaycastRig::Teardown() {
  vehicle_.reset();
  builtWheels_ = 0;
  grounded_ = 0;
}

Rigidbody* RaycastRig::body() const { return body_.Get(); }

RaycastVehicle* RaycastRig::vehicle() const {
  const Rigidbody* rb = body_.Get();
  return vehicle_ && rb && &vehicle_->chassis() == rb ? vehicle_.get() : nullptr;
}

bool RaycastRig::Frozen() {
  if (!vehicle()) return true;  // nothing to apply to
  if (body_.Get()->isKinematic() || vehicle_->chassisInverseMass() <= 0.0f) {
    frozen_ = true;
    return true;
  }
  if (frozen_) {
    frozen_ = false;
    vehicle_->ResetSuspension();
  }
  return false;
}

void RaycastRig::Update(float dt) {
  if (!vehicle_) return;
  vehicle_->Update(dt);
  int grounded = 0;
  for (int i = 0; i < vehicle_->wheelCount(); ++i) grounded += vehicle_->inContact(i) ? 1 : 0;
  grounded_ = grounded;
}

}  // namespace furrow
