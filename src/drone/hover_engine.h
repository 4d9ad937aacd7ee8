#pragma once
// One ground-seeking lift engine of the drone: casts a ray towards the ground and pushes the
// body up the harder the nearer the ground is.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/raycast_hit.h"

namespace furrow {

class Rigidbody;

class HoverEngine : public Behaviour {
 public:
  /// Layers the ground ray can hit.
  uint32_t RaycastMask = 0;
  /// Length of the ground ray, m; lift falls to zero at this height.
  float MaxHeight = 2.0f;
  /// Lift at zero height, N.
  float GroundForce = 4000.0f;
  /// Quadratic damping of the speed along the lift axis, N per (m/s)².
  float Damping = 2.0f;
  /// Shape of the lift fall-off with height.
  float Exponent = 2.0f;
  /// How far the ray may lean from the engine's own down axis towards gravity, degrees.
  float MaxAngleDrift = 10.0f;
  /// The drone body that receives the lift.
  Ref<Rigidbody> Body;

  /// The ray found ground in the last physics step.
  bool HasGround() const { return m_LastPower > 0.0f; }
  /// Lift fraction of the last physics step, 0 to 1 (0 without ground).
  float Power() const { return m_LastPower; }
  /// The last ground hit (all zeros after a miss).
  RaycastHit Ground() const { return m_GroundHit; }

  void FixedUpdate() override;

 private:
  float m_LastPower = 0.0f;
  RaycastHit m_GroundHit;
};

}  // namespace furrow
