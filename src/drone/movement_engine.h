#pragma once
// Forward and reverse thrust along the drone's own forward axis, up to a top speed, with
// braking against the motion and automatic braking when there is no command.

#include <vector>

#include "drone/response_curve.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class HoverEngine;
class Rigidbody;
class SideDependentDrag;

class MovementEngine : public Behaviour {
 public:
  /// Throttle command, -1 to +1 (+1 forward, -1 brake or reverse); written every frame by HoverControl.
  float Thrust = 0.0f;
  /// Acceleration at full forward thrust, m/s².
  float MaxForwardAcceleration = 20.0f;
  /// Acceleration at full reverse thrust (and of automatic braking), m/s².
  float MaxReverseAcceleration = 15.0f;
  /// Deceleration when the command opposes the motion, m/s².
  float MaxBrakingDeceleration = 30.0f;
  /// Deceleration aimed at without a command; 0 or less switches automatic braking off.
  float AutoBrakingDeceleration = 20.0f;
  /// Top speed along the forward axis, both ways, m/s.
  float MaxSpeed = 30.0f;
  /// Scales the acceleration by the speed fraction in the direction of the command.
  ResponseCurve AccelerationBySpeed;
  /// Strength of the thrust reduction beyond MaxPitchAngle.
  float VerticalReduction = 10.0f;
  /// Pitch beyond which thrust with an upward component is reduced, degrees; 90 or more: never.
  float MaxPitchAngle = 45.0f;
  /// The drone body; the one on this object when left empty.
  Ref<Rigidbody> Body;
  /// Engines that must all have ground before thrust acts.
  std::vector<Ref<HoverEngine>> HoverEngines;

  /// Forward deceleration the side-dependent drag and the body's drag make at `speed`, m/s².
  float GetDrag(float speed) const;

  void Start() override;
  void FixedUpdate() override;

 private:
  Ref<SideDependentDrag> m_Drag;
};

}  // namespace furrow
