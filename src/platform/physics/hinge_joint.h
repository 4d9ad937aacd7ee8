#pragma once
// Pins the Rigidbody on this object to another body, like a drawbar on its hitch pin: the two
// anchor points stay together and the bodies turn against each other about one axis only, within
// limits. The joined pair does not collide with each other unless asked to.
//
// The joint acts while this component, its own body and the connected body are all in the same
// physics world (an object hidden or a body switched off takes it out; it comes back with them).
// Frames are the objects' own, in metres, not scaled. The angle is 0 when this object faces the
// way the connected one does, and grows as it turns about `axis` the way Quat::AngleAxis turns.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace furrow {

class PhysicsWorld;
class Rigidbody;

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  /// The body this one hangs on.
  Ref<Rigidbody> connectedBody;
  /// The pin: where it goes through this object, and through the connected one.
  Vec3 anchor;
  Vec3 connectedAnchor;
  /// The axis the two turn about, in this object's frame (the same axis in the connected one's
  /// frame when both face the same way).
  Vec3 axis = Vec3::Up();
  /// How far this body may turn either way, degrees (lower <= 0 <= upper).
  float lowerLimit = -45.0f;
  float upperLimit = 45.0f;
  /// Whether the two joined bodies collide with each other.
  bool enableCollision = false;

  /// This body's turn against the connected one about the axis, degrees in (-180, 180]; read
  /// from the transforms, so it holds whether the joint acts or not. 0 with no connected body.
  float angle() const;
  /// Whether the joint holds the bodies together in the physics now.
  bool acting() const;
  /// Where this object stands with the joint straight (angle 0) on the connected body as it
  /// stands now; false with no connected body.
  bool RestPose(Vec3& position, Quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Backend;

  Rigidbody* OwnBody() const;
  /// Builds, rebuilds or drops the Bullet constraint to match the bodies and settings now.
  void Sync();
  void Drop();
  /// Whether the constraint joins `body`.
  bool Joins(const Rigidbody* body) const;

  std::unique_ptr<Backend> backend_;  // the Bullet constraint while it acts
  PhysicsWorld* physics_ = nullptr;   // set while registered
};

}  // namespace furrow
