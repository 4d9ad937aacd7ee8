/*
 * Keeps a raycast vehicle of unsteered wheels on a towed body. Enabling and FixedUpdate have the
 * rig build it where needed; the rig's vehicle then calls Step in each physics substep, which
 * copies the current settings to the wheels and has the rig cast them. A wheel's place in the list
 * is its index in the vehicle.
 */
#include "platform/vehicle/trailer_axle.h"

#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

TrailerAxle::TrailerAxle()
    : rig_([this](float dt) { Step(dt); },
           [this](RaycastVehicle& axle, const Rigidbody& body) {
             for (const Wheel& w : wheels) axle.AddWheel(w.position - body.centerOfMass, suspensionRestLength, w.radius, false);
           }) {}

TrailerAxle::~TrailerAxle() = default;

int TrailerAxle::AddWheel(const Vec3& position, float radius) {
  wheels.push_back({position, radius});
  return static_cast<int>(wheels.size()) - 1;
}

void TrailerAxle::OnEnable() { rig_.Ensure(*this, wheels.size()); }

void TrailerAxle::OnDisable() { rig_.Teardown(); }

void TrailerAxle::OnDestroy() { rig_.Teardown(); }

// A changed wheel count rebuilds the axle here; a moved or resized wheel needs no rebuild, as Step
// copies both values.
void TrailerAxle::FixedUpdate() { rig_.Ensure(*this, wheels.size()); }

void TrailerAxle::Step(float dt) {
  RaycastVehicle* axle = rig_.vehicle();
  if (!axle || dt <= 0.0f || rig_.Frozen()) return;
  Rigidbody* rb = rig_.body();
  // Asleep: impulses would pile up in the velocity and throw the body when it wakes.
  if (rb->IsSleeping()) return;
  // Frozen() has already turned away an inverse mass of zero, so this division is sound.
  const float mass = 1.0f / axle->chassisInverseMass();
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
    axle->SetWheel(static_cast<int>(i), setup);
  }
  rig_.Update(dt);
}

}  // namespace furrow
