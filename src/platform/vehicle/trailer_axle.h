#pragma once
// Free-rolling wheels under a towed body (a trailer, a tank on wheels): suspension to stand on
// and side grip, so the body follows what pulls it instead of sliding sideways. No engine, no
// brakes, no steering. Needs a Rigidbody on the same object and a PhysicsWorld in the world.
// While the body is kinematic (frozen) nothing is applied at all.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/vehicle/raycast_rig.h"

namespace furrow {

class TrailerAxle : public Behaviour {
 public:
  /// One wheel: the top of its suspension in the object's own frame (metres), and its radius.
  struct Wheel {
    Vec3 position;
    float radius = 0.5f;
  };

  TrailerAxle();
  ~TrailerAxle() override;

  /// Set them up before the first physics step (changes after that rebuild the axle).
  std::vector<Wheel> wheels;
  /// Suspension travel at rest (metres), stiffness per unit of mass, damping.
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 40.0f;
  float suspensionCompressionDamping = 4.4f;
  float suspensionRelaxationDamping = 2.3f;
  /// Side grip of the tyres.
  float grip = 2.0f;

  int AddWheel(const Vec3& position, float radius);
  /// Wheels touching the ground after the last physics step.
  int groundedWheels() const { return rig_.groundedWheels(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Step(float dt);

  RaycastRig rig_;
};

}  // namespace furrow
