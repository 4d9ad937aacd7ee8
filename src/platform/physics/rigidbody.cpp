#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace furrow {

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), btVector3(0.1f, 0.1f, 0.1f));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(1);
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
  body_->setSleepingThresholds(0.05f, 0.05f);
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

Vec3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  body_->setLinearVelocity(ToBt(v));
  if (!kinematic_) body_->activate();
}

Vec3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  body_->setAngularVelocity(freezeRotation ? btVector3(0, 0, 0) : ToBt(w));
  if (!kinematic_) body_->activate();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force / m)); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force)); break;
  }
  body_->activate();
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (kinematic_) return;
  float m = std::max(mass, 1e-4f);
  btVector3 r = ToBt(position - worldCenterOfMass());
  switch (mode) {
    case ForceMode::Force: body_->applyForce(ToBt(force), r); break;
    case ForceMode::Acceleration: body_->applyForce(ToBt(force * m), r); break;
    case ForceMode::Impulse: body_->applyImpulse(ToBt(force), r); break;
    case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * m), r); break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: {
      // A torque that gives this angular acceleration: I·a, with I in world axes.
      const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
      btVector3 local = basis.transpose() * ToBt(torque);
      btVector3 inv = body_->getInvInertiaDiagLocal();
      for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
      body_->applyTorque(basis * local);
      break;
    }
    case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque) * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * centerOfMass;
}

bool Rigidbody::IsSleeping() const { return !kinematic_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
  if (!kinematic_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (kinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace furrow
