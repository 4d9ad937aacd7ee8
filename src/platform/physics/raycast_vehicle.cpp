/*
 * Runs a Bullet ray-cast vehicle on a chassis body and leaves the driving to a step callback.
 * Construction registers an action with the dynamics world; Bullet calls it in each substep, and
 * the callback sets the wheels and then calls Update. The setters only store values in Bullet's
 * wheel records, which Update turns into impulses on the chassis. Bullet holds the action by raw
 * pointer, so the destructor must take it out before the backend is freed.
 */
#include "platform/physics/raycast_vehicle.h"

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <utility>

#include "platform/physics/internal/physics_backend.h"
#include "platform/physics/internal/rigidbody_backend.h"
#include "platform/physics/internal/vehicle_raycaster.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

namespace {

inline btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Runs the driver inside Bullet's step, so forces use the step Bullet really takes. The vehicle's
// own update is left to the driver, which may skip it (frozen or asleep).
class StepAction : public btActionInterface {
 public:
  explicit StepAction(RaycastVehicle::StepFn step) : step_(std::move(step)) {}
  void updateAction(btCollisionWorld*, btScalar step) override { step_(static_cast<float>(step)); }
  void debugDraw(btIDebugDraw*) override {}

 private:
  RaycastVehicle::StepFn step_;
};

}  // namespace

// Members are built in declaration order, whatever the initialiser list says: the vehicle's
// constructor takes the tuning and the raycaster's address, so both must stay declared above it.
struct RaycastVehicle::Backend {
  Backend(btRigidBody* body, btDiscreteDynamicsWorld* world, StepFn step)
      : dynamics(world), raycaster(world, body), vehicle(tuning, body, &raycaster), action(std::move(step)) {}

  btDiscreteDynamicsWorld* dynamics;
  VehicleRaycaster raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  btRaycastVehicle vehicle;
  StepAction action;
};

RaycastVehicle::RaycastVehicle(Rigidbody& chassis, PhysicsWorld& physics, StepFn step)
    : chassis_(chassis), physics_(physics),
      backend_(std::make_unique<Backend>(RigidbodyBackend::Of(chassis).body.get(), &PhysicsBackend::Of(physics).world,
                                         std::move(step))) {
  backend_->vehicle.setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
  backend_->dynamics->addAction(&backend_->action);
}

RaycastVehicle::~RaycastVehicle() { backend_->dynamics->removeAction(&backend_->action); }

// The rolling direction is up cross axle: (0,1,0) x (-1,0,0) = (0,0,1). Stiffness and damping come
// from Bullet's default tuning until SetWheel replaces them. Indices follow the order of adding,
// from 0.
int RaycastVehicle::AddWheel(const Vec3& connection, float restLength, float radius, bool steered) {
  // Axle along -x makes the rolling direction +z, the vehicle's forward.
  backend_->vehicle.addWheel(Bt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0), restLength, radius,
                             backend_->tuning, steered);
  return backend_->vehicle.getNumWheels() - 1;
}

int RaycastVehicle::wheelCount() const { return backend_->vehicle.getNumWheels(); }

void RaycastVehicle::SetWheel(int wheel, const WheelSetup& s) {
  btWheelInfo& info = backend_->vehicle.getWheelInfo(wheel);
  info.m_chassisConnectionPointCS = Bt(s.connection);
  info.m_wheelsRadius = s.radius;
  info.m_suspensionRestLength1 = s.restLength;
  // Centimetres, unlike the lengths above: a rest length of 0.35 m with 35 cm of travel lets the
  // suspension run from 0 to 0.70 m.
  info.m_maxSuspensionTravelCm = s.maxTravelCm;
  // Bullet scales this by the chassis mass: stiffness 25 at 0.1 m of compression on 1000 kg gives
  // 2500 N before damping, under the default 6000 N cap.
  info.m_suspensionStiffness = s.stiffness;
  info.m_wheelsDampingCompression = s.compressionDamping;
  info.m_wheelsDampingRelaxation = s.relaxationDamping;
  info.m_maxSuspensionForce = s.maxForce;
  info.m_rollInfluence = s.rollInfluence;
  info.m_frictionSlip = s.frictionSlip;
}

void RaycastVehicle::SetFrictionSlip(int wheel, float slip) { backend_->vehicle.getWheelInfo(wheel).m_frictionSlip = slip; }

void RaycastVehicle::SetSteering(int wheel, float radians) { backend_->vehicle.setSteeringValue(radians, wheel); }

void RaycastVehicle::SetEngineForce(int wheel, float force) { backend_->vehicle.applyEngineForce(force, wheel); }

// Bullet brakes only a wheel whose engine force is zero, so clear the force first. Both values
// stay until set again.
void RaycastVehicle::SetBrake(int wheel, float impulse) { backend_->vehicle.setBrake(impulse, wheel); }

void RaycastVehicle::ResetSuspension() { backend_->vehicle.resetSuspension(); }

void RaycastVehicle::Update(float dt) { backend_->vehicle.updateVehicle(dt); }

float RaycastVehicle::forwardVelocity() const {
  // Sideways motion drops out: velocity (3,0,4) with heading (0,0,1) gives 4. Reversing gives a
  // negative value.
  const btVector3 fwd = backend_->vehicle.getForwardVector();
  return static_cast<float>(backend_->vehicle.getRigidBody()->getLinearVelocity().dot(fwd));
}

float RaycastVehicle::chassisInverseMass() const { return backend_->vehicle.getRigidBody()->getInvMass(); }

bool RaycastVehicle::inContact(int wheel) const { return backend_->vehicle.getWheelInfo(wheel).m_raycastInfo.m_isInContact; }

float RaycastVehicle::suspensionLength(int wheel) const {
  return static_cast<float>(backend_->vehicle.getWheelInfo(wheel).m_raycastInfo.m_suspensionLength);
}

float RaycastVehicle::rotation(int wheel) const { return backend_->vehicle.getWheelInfo(wheel).m_rotation; }

}  // namespace furrow
