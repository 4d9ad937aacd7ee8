/*
 * Passes velocities, forces and sleep requests on to a Bullet body. Enabling the component puts
 * the body into the PhysicsWorld, disabling or destroying it takes it out, and physics_ is set
 * only in between. Forces gather in Bullet until a step uses them, while impulses and velocity
 * changes alter the velocity at once. The relative variants rotate their vector into world axes
 * and reuse the world ones. Kinematic bodies ignore forces and are not woken.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/layer_ray_callback.h"
#include "platform/physics/internal/rigidbody_backend.h"
#include "platform/physics/physics_world.h"

namespace furrow {

Rigidbody::Rigidbody() : backend_(std::make_unique<RigidbodyBackend>()) {
  backend_->compound = std::make_unique<btCompoundShape>();
  // With a null motion state Bullet does not exchange poses by itself; they have to be copied to
  // and from the body explicitly.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, backend_->compound.get(), btVector3(0.1f, 0.1f, 0.1f));
  backend_->body = std::make_unique<btRigidBody>(info);
  btRigidBody* body = backend_->body.get();
  body->setUserPointer(this);
  body->setUserIndex(LayerRayCallback::kBodyTag);
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
  body->setSleepingThresholds(0.05f, 0.05f);
}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->BodyOff(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->BodyOn(this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->BodyOff(this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (physics_) physics_->BodyKinematicChanged(this);
}

Vec3 Rigidbody::velocity() const { return FromBt(backend_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  backend_->body->setLinearVelocity(ToBt(v));
  // Bullet does not integrate a sleeping body, so without this the new velocity would wait until
  // something else woke it.
  if (!kinematic_) backend_->body->activate();
}

Vec3 Rigidbody::angularVelocity() const { return FromBt(backend_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  backend_->body->setAngularVelocity(freezeRotation ? btVector3(0, 0, 0) : ToBt(w));
  if (!kinematic_) backend_->body->activate();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  float m = std::max(mass, 1e-4f);
  // With mass 2, a vector of 6 adds 3 m/s as Impulse or 6 m/s as VelocityChange at once; as
  // Acceleration it queues 12 N for the step.
  switch (mode) {
    case ForceMode::Force: backend_->body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: backend_->body->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: backend_->body->setLinearVelocity(backend_->body->getLinearVelocity() + ToBt(force / m)); break;
    case ForceMode::VelocityChange: backend_->body->setLinearVelocity(backend_->body->getLinearVelocity() + ToBt(force)); break;
  }
  backend_->body->activate();
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (kinematic_) return;
  float m = std::max(mass, 1e-4f);
  // Bullet wants the offset from the centre of mass in world axes, not a world point: 10 N along
  // +z at offset (2,0,0) adds torque (0,-20,0).
  btVector3 r = ToBt(position - worldCenterOfMass());
  switch (mode) {
    case ForceMode::Force: backend_->body->applyForce(ToBt(force), r); break;
    case ForceMode::Acceleration: backend_->body->applyForce(ToBt(force * m), r); break;
    case ForceMode::Impulse: backend_->body->applyImpulse(ToBt(force), r); break;
    case ForceMode::VelocityChange: backend_->body->applyImpulse(ToBt(force * m), r); break;
  }
  backend_->body->activate();
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: backend_->body->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: {
      // A torque that gives this angular acceleration: I·a, with I in world axes.
      const btMatrix3x3& basis = backend_->body->getWorldTransform().getBasis();
      btVector3 local = basis.transpose() * ToBt(torque);
      btVector3 inv = backend_->body->getInvInertiaDiagLocal();
      // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² with inverse 0.5
      // becomes torque 6, which Bullet turns back into 3. An inverse of 0 means an axis that
      // cannot turn; it gets no torque, which also avoids dividing by zero.
      for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
      backend_->body->applyTorque(basis * local);
      break;
    }
    case ForceMode::Impulse: backend_->body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      // setAngularVelocity does not apply the angular factor, so it is multiplied in here to keep
      // locked axes still.
      backend_->body->setAngularVelocity(backend_->body->getAngularVelocity() + ToBt(torque) * backend_->body->getAngularFactor());
      break;
  }
  backend_->body->activate();
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

// Turning at (0,2,0) rad/s, a point 3 m along +z from the centre gains 6 m/s along +x.
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  // Read from the transform, not from Bullet, so it follows a move made by code at once. The
  // object's scale does not stretch the offset.
  return t.position() + t.rotation() * centerOfMass;
}

bool Rigidbody::IsSleeping() const { return !kinematic_ && !backend_->body->isActive(); }

void Rigidbody::WakeUp() {
  if (!kinematic_) backend_->body->activate(true);
}

void Rigidbody::Sleep() {
  if (kinematic_) return;
  // Cleared so that the body does not resume its old motion when woken.
  backend_->body->setLinearVelocity(btVector3(0, 0, 0));
  backend_->body->setAngularVelocity(btVector3(0, 0, 0));
  backend_->body->setActivationState(ISLAND_SLEEPING);
}

Vec3 Rigidbody::accumulatedForce() const { return FromBt(backend_->body->getTotalForce()); }

Vec3 Rigidbody::accumulatedTorque() const { return FromBt(backend_->body->getTotalTorque()); }

void Rigidbody::ClearForces() { backend_->body->clearForces(); }

}  // namespace furrow
