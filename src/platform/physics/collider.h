#pragma once
// Base of the collider shapes. A collider belongs to the nearest Rigidbody at or above its object
// (as a child of the body's compound shape) or, with no body above it, is static.
//
// A trigger reports colliders entering and leaving it to the behaviours of both objects after each
// physics step, when at least one of the two has a body (a kinematic one counts). Switching a
// collider off (SetEnabled(false) or hiding its object) ends its contacts with an
// OnTriggerExit at the next report and it reports nothing new; a destroyed collider sends nothing.
//
// Settings are read when the collider is switched on, at the next physics step. A collider on a
// body is watched every step (pose and settings). A static collider is not: after moving one or
// changing its settings, call Refresh(); things that move belong on a (kinematic) Rigidbody.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"

namespace furrow {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger is passed through and reports enter/leave instead of colliding.
  bool isTrigger = false;
  /// Offset of the shape in the object's local frame.
  Vec3 center;

  /// The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape, from the current transforms.
  Bounds bounds() const;
  /// Re-reads pose and settings of a static collider (bodies' colliders are watched anyway).
  void Refresh();

  /// The shape as configured now (local frame, unscaled).
  virtual ColliderShape Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  Rigidbody* body_ = nullptr;        // body it is attached to, while registered
  int proxy_ = -1;                   // index in the physics world's proxy table
  int dirtySlot_ = -1;               // index in the physics world's pending list
};

}  // namespace furrow
