#include "platform/vehicle/trailer_axle.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

TrailerAxle::TrailerAxle() = default;

TrailerAxle::~TrailerAxle() { Teardown(); }

int TrailerAxle::AddWheel(const Vec3& position, float radius) {
  wheels.push_back({position, radius});
  return static_cast<int>(wheels.size()) - 1;
}

void TrailerAxle::OnEnable() { EnsureAxle(); }

void TrailerAxle::OnDisable() { Teardown(); }

void TrailerAxle::OnDestroy() { Teardown(); }

void TrailerAxle::FixedUpdate() { EnsureAxle(); }

bool TrailerAxle::EnsureAxle() {
  Rigidbody* rb = body_.Get();
  if (!rb) {
    rb = gameObject()->GetComponent<Rigidbody>();
    body_ = rb;
  }
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!rb || !physics || wheels.empty()) {
    Teardown();
    return false;
  }
  if (axle_ && &axle_->chassis() == rb && &axle_->physics() == physics && builtWheels_ == wheels.size()) return true;
  Teardown();
  // Stepped inside each physics substep, so the grip uses the step the physics really takes.
  axle_ = std::make_unique<RaycastVehicle>(*rb, *physics, [this](float dt) { Step(dt); });
  for (const Wheel& w : wheels) axle_->AddWheel(w.position - rb->centerOfMass, suspensionRestLength, w.radius, false);
  builtWheels_ = wheels.size();
  axle_->ResetSuspension();
  return true;
}

void TrailerAxle::Teardown() {
  axle_.reset();
  builtWheels_ = 0;
  grounded_ = 0;
}

void TrailerAxle::Step(float dt) {
  Rigidbody* rb = body_.Get();
  if (!axle_ || !rb || &axle_->chassis() != rb || dt <= 0.0f) return;
  if (rb->isKinematic() || axle_->chassisInverseMass() <= 0.0f) {
    frozen_ = true;  // held by the game: the freeze holds exactly
    return;
  }
  if (frozen_) {
    frozen_ = false;
    axle_->ResetSuspension();
  }
  // Asleep: impulses would pile up in the velocity and throw the body when it wakes.
  if (rb->IsSleeping()) return;
  const float mass = 1.0f / axle_->chassisInverseMass();
  RaycastVehicle::WheelSetup setup;
  setup.restLength = suspensionRestLength;
  setup.maxTravelCm = suspensionRestLength * 100.0f;
  setup.stiffness = suspensionStiffness;
  setup.compressionDamping = suspensionCompressionDamping;
  setup.relaxationDamping = suspensionRelaxationDamping;
  setup.maxForce = mass * 9.81f * 3.0f;
  setup.rollInfluence = 0.1f;
  setup.frictionSlip = grip;
  for (size_t i = 0; i < wheels.size(); ++i) {
    setup.connection = wheels[i].position - rb->centerOfMass;
    setup.radius = wheels[i].radius;
    axle_->SetWheel(static_cast<int>(i), setup);
  }
  axle_->Update(dt);
  int grounded = 0;
  for (int i = 0; i < axle_->wheelCount(); ++i) grounded += axle_->inContact(i) ? 1 : 0;
  grounded_ = grounded;
}

}  // namespace furrow
