/*
 * Each physics step turns the throttle command into an acceleration along the forward axis, in
 * stages: ground check, automatic braking, top-speed cut-off, speed curve and limit, then the
 * reduction for steep climbs. An early return at any stage leaves the body without thrust for that
 * step.
 */
#include "drone/movement_engine.h"

#include <cmath>

#include "drone/hover_engine.h"
#include "drone/hover_up.h"
#include "drone/side_dependent_drag.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

void MovementEngine::Start() {
  if (!Body) Body = gameObject()->GetComponent<Rigidbody>();
  // Looked up on the body's object, which need not be this one, so Body has to be settled first.
  if (Rigidbody* b = Body.Get()) m_Drag = b->gameObject()->GetComponent<SideDependentDrag>();
}

float MovementEngine::GetDrag(float speed) const {
  float drag = 0.0f;
  if (const SideDependentDrag* d = m_Drag.Get()) drag += d->DragCoeffs.z * speed;
  if (const Rigidbody* b = Body.Get()) drag += b->drag * speed;
  return drag;
}

void MovementEngine::FixedUpdate() {
  for (const Ref<HoverEngine>& e : HoverEngines)
    if (const HoverEngine* engine = e.Get(); engine && !engine->HasGround()) return;
  Rigidbody* b = Body.Get();
  if (!b) return;

  const Vec3 f = transform().forward();
  const float s = Dot(b->velocity(), f);
  float t = Thrust;
  bool autoBraking = false;
  if (Thrust == 0.0f && AutoBrakingDeceleration > 0.0f) {
    t = -angles::Sign(s) * AutoBrakingDeceleration / MaxBrakingDeceleration;
    autoBraking = true;
  }
  // At s = 10 and Thrust -1 the product is -10, so the braking limit applies; from standstill it
  // is 0 and the same command uses the reverse limit.
  const bool against = s * Thrust < 0.0f;
  // Above top speed only a command against the motion still acts.
  if (!against && std::fabs(s) >= MaxSpeed) return;

  const float k = AccelerationBySpeed.Evaluate(s * angles::Sign(Thrust) / MaxSpeed);
  const float limit = against ? MaxBrakingDeceleration : (t > 0.0f ? MaxForwardAcceleration : MaxReverseAcceleration);
  // GetDrag carries the sign of s, so adding it offsets the drag in both directions of travel.
  float a = GetDrag(s) + t * k * limit;

  const float c = Dot(f, drone::AntiGravityUp(world()));
  // The 90 degree test also keeps the divisor 90 - MaxPitchAngle below from reaching zero.
  if (MaxPitchAngle < 90.0f && t * c > 0.0f) {
    // Automatic braking never pushes the drone upwards along a pitched axis.
    if (autoBraking) return;
    const float pitch = angles::ToDegrees(std::asin(std::fmin(1.0f, std::fabs(c))));
    // At pitch 60 with the defaults the divisor is 1 + 10 * 15 / 45, about 4.33.
    if (pitch > MaxPitchAngle) a /= 1.0f + VerticalReduction * (pitch - MaxPitchAngle) / (90.0f - MaxPitchAngle);
  }
  b->AddForce(f * a, ForceMode::Acceleration);
}

}  // namespace furrow
