/*
 * Keeps one Bullet hinge constraint in step with a joint's settings and its two bodies. Enabling
 * and disabling register the joint with the physics world and take it out; Sync does the building.
 * It drops the constraint when the joint cannot act, leaves it alone when nothing changed, and
 * otherwise builds a new one and records what it was built from. The angle and the rest pose come
 * from the transforms, so they need no constraint.
 */
#include "platform/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/physics_backend.h"
#include "platform/physics/internal/rigidbody_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

// The constraint and what it was built from: a change to any of it builds it again.
struct HingeJoint::Backend {
  std::unique_ptr<btHingeConstraint> hinge;
  btDynamicsWorld* world = nullptr;
  Rigidbody* own = nullptr;
  Rigidbody* other = nullptr;
  Vec3 ownCentre, otherCentre, anchor, connectedAnchor, axis;
  float lower = 0, upper = 0;
  bool collide = false;

  // Exact comparison is enough, since the recorded values are plain copies of the settings. A
  // setting that shapes the constraint must be both compared here and recorded in Sync, or a
  // change to it goes unnoticed.
  bool Matches(const HingeJoint& j, const Rigidbody* a, const Rigidbody* b) const {
    return hinge && own == a && other == b && ownCentre == a->centerOfMass && otherCentre == b->centerOfMass &&
           anchor == j.anchor && connectedAnchor == j.connectedAnchor && axis == j.axis && lower == j.lowerLimit &&
           upper == j.upperLimit && collide == j.enableCollision;
  }
};

namespace {

// A frame at `origin` whose z is `axis` (Bullet turns a hinge about its frames' z); both bodies
// get the same basis, so the hinge reads 0 when the two objects face the same way.
btTransform HingeFrame(const Vec3& origin, const Vec3& axis) {
  // btPlaneSpace1 needs a unit vector, so an axis too short to normalise falls back to up.
  btVector3 z = ToBt(axis.SqrLength() > 1e-12f ? axis.Normalized() : Vec3::Up());
  btVector3 x, y;
  btPlaneSpace1(z, x, y);
  // The constructor takes its numbers row by row; written this way, x, y and z become the columns,
  // which are the frame's axes.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(origin));
}

}  // namespace

HingeJoint::HingeJoint() : backend_(std::make_unique<Backend>()) {}

HingeJoint::~HingeJoint() {
  if (physics_) physics_->JointOff(this);
}

void HingeJoint::OnEnable() {
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->JointOn(this);
}

void HingeJoint::OnDisable() {
  if (physics_) physics_->JointOff(this);
}

Rigidbody* HingeJoint::OwnBody() const { return gameObject()->GetComponent<Rigidbody>(); }

bool HingeJoint::acting() const { return backend_->hinge != nullptr; }

bool HingeJoint::Joins(const Rigidbody* body) const {
  return backend_->hinge && (backend_->own == body || backend_->other == body);
}

float HingeJoint::angle() const {
  const Rigidbody* other = connectedBody.Get();
  if (!other) return 0.0f;
  // This object's rotation as seen from the connected body.
  const Quat q = (other->transform().rotation().Inverse() * transform().rotation()).Normalized();
  const Vec3 a = axis.SqrLength() > 1e-12f ? axis.Normalized() : Vec3::Up();
  // Takes only the part of the turn that is about the axis. For 30 degrees this is 2 * atan2(sin
  // 15, cos 15) = 30. The negated quaternion means the same rotation but gives -330, which the
  // wrap below brings back to 30.
  float deg = 2.0f * std::atan2(q.x * a.x + q.y * a.y + q.z * a.z, q.w) * kRad2Deg;
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

bool HingeJoint::RestPose(Vec3& position, Quat& rotation) const {
  const Rigidbody* other = connectedBody.Get();
  if (!other) return false;
  const Transform& t = other->transform();
  rotation = t.rotation();
  // Solves for the position at which both anchors meet. With the connected body unrotated at the
  // origin, connectedAnchor z = -2 and anchor z = 1 put this object at z = -3.
  position = t.position() + rotation * connectedAnchor - rotation * anchor;
  return true;
}

void HingeJoint::Drop() {
  Backend& b = *backend_;
  // The Bullet world keeps a raw pointer to the constraint, so it must be removed there before it
  // is freed.
  if (b.hinge && b.world) b.world->removeConstraint(b.hinge.get());
  b.hinge.reset();
  b.world = nullptr;
  b.own = b.other = nullptr;
}

void HingeJoint::Sync() {
  Rigidbody* own = OwnBody();
  Rigidbody* other = connectedBody.Get();
  // Both bodies must be registered in this joint's own physics world, and a body cannot be hinged
  // to itself.
  const bool live = physics_ && isActiveAndEnabled() && own && other && own != other && own->physics_ == physics_ &&
                    other->physics_ == physics_;
  if (!live) {
    Drop();
    return;
  }
  // An unchanged joint stops here, so repeated calls neither rebuild the constraint nor wake
  // sleeping bodies.
  if (backend_->Matches(*this, own, other)) return;
  Drop();
  Backend& b = *backend_;
  btRigidBody* a = RigidbodyBackend::Of(*own).body.get();
  btRigidBody* c = RigidbodyBackend::Of(*other).body.get();
  // Bullet's frames sit at the centres of mass.
  b.hinge = std::make_unique<btHingeConstraint>(*a, *c, HingeFrame(anchor - own->centerOfMass, axis),
                                                HingeFrame(connectedAnchor - other->centerOfMass, axis), false);
  // A drawbar against its stop does not bounce back off it.
  b.hinge->setLimit(lowerLimit * kDeg2Rad, upperLimit * kDeg2Rad, /*softness=*/0.9f, /*biasFactor=*/0.3f,
                    /*relaxationFactor=*/0.0f);
  b.world = &PhysicsBackend::Of(*physics_).world;
  // Bullet takes the collision choice as the constraint is added, so changing enableCollision
  // means building again.
  b.world->addConstraint(b.hinge.get(), /*disableCollisionsBetweenLinkedBodies=*/!enableCollision);
  b.own = own;
  b.other = other;
  b.ownCentre = own->centerOfMass;
  b.otherCentre = other->centerOfMass;
  b.anchor = anchor;
  b.connectedAnchor = connectedAnchor;
  b.axis = axis;
  b.lower = lowerLimit;
  b.upper = upperLimit;
  b.collide = enableCollision;
  // Sleeping bodies are not simulated, so both are woken for the new constraint to move them.
  a->activate(true);
  c->activate(true);
}

}  // namespace furrow
