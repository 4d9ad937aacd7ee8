/*
 * Ties a collider's life to its registration with the physics world: enabling adds it, disabling
 * or destroying it takes it out, and Refresh registers it again to have its settings re-read.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_shape.h"

namespace furrow {

Collider::~Collider() {
  if (physics_) physics_->ColliderOff(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->ColliderOn(this);
}

void Collider::OnDisable() {
  if (physics_) physics_->ColliderOff(this);
}

void Collider::Refresh() {
  if (physics_ && isActiveAndEnabled()) physics_->ColliderOn(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the recorded body is the answer; otherwise it is searched for up the
  // hierarchy.
  if (proxy_ >= 0) return body_;
  // Ground stays static even under a body, so it skips the search.
  if (Describe().kind == ColliderShape::Kind::Ground) return nullptr;
  return gameObject()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  WorldShape s = WorldShape::Make(Describe(), t.position(), t.rotation(), t.lossyScale());
  return {(s.lo + s.hi) * 0.5f, (s.hi - s.lo) * 0.5f};
}

}  // namespace furrow
