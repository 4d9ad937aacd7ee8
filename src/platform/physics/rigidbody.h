#pragma once
// A body moved by the physics step. Wraps a Bullet body whose shape is the compound of the solid
// colliders at and below this object (down to the next Rigidbody). Angles in radians here, as
// velocities go; the frame is the game's (x right, y up, z forward).
//
// A dynamic body's transform is written by the physics step; setting it from code teleports the
// body. A kinematic body follows its transform (set it each step to move it) and pushes others.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/force_mode.h"

namespace furrow {

class Collider;
class PhysicsWorld;
struct RigidbodyBackend;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms; values below 1e-4 are taken as 1e-4.
  float mass = 1.0f;
  /// Linear drag: each step the velocity is multiplied by 1 / (1 + drag·dt).
  float drag = 0.0f;
  /// Angular drag, the same law applied to the angular velocity.
  float angularDrag = 0.05f;
  /// Whether world gravity pulls this body.
  bool useGravity = true;
  /// Physics never turns the body (forces and contacts move it without rotating it).
  bool freezeRotation = false;
  /// Centre of mass in the object's local frame (the object's origin by default).
  Vec3 centerOfMass;

  /// Kinematic bodies ignore forces and gravity and follow their transform.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  /// Linear velocity, m/s, world frame.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  /// Angular velocity, rad/s, world frame.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  /// Force through the centre of mass, world frame.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Force applied at a world point (adds the torque it makes about the centre of mass).
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  /// Force in the body's local frame.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Torque, world frame (Acceleration/VelocityChange ignore the inertia).
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Torque in the body's local frame.
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  /// Velocity of the body at a world point: v + w x (p - centre of mass).
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  /// Centre of mass in world space.
  Vec3 worldCenterOfMass() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  /// Forces and torques added since the last physics step (the step uses and clears them).
  Vec3 accumulatedForce() const;
  Vec3 accumulatedTorque() const;
  void ClearForces();

  /// The solid collider that is child `index` of the body's compound shape (ray hits), or nullptr.
  Collider* solidCollider(int index) const {
    return index >= 0 && index < static_cast<int>(solids_.size()) ? solids_[index] : nullptr;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class HingeJoint;
  friend class PhysicsWorld;
  friend struct RigidbodyBackend;
  struct Applied {  // settings as last given to Bullet
    float mass = -1, drag = -1, angularDrag = -1, dt = -1;
    bool useGravity = true, freezeRotation = false, kinematic = false;
    Vec3 centerOfMass;
  };

  std::unique_ptr<RigidbodyBackend> backend_;
  std::vector<Collider*> solids_;  // compound child i is solids_[i]
  Applied applied_;
  PhysicsWorld* physics_ = nullptr;  // set while in the world
  int slot_ = -1;                    // index in the physics world's body list
  uint64_t version_ = ~0ull;         // transform version the body was last synced at
  bool kinematic_ = false;
  bool massDirty_ = true;
  bool wasAwake_ = false;  // awake after the last step (its final pose still to write)
};

}  // namespace furrow
