/*
 * Each physics step adds torques in two independent parts: ApplyTurn follows the turn command and
 * Level works against tilt. Both act through the same body, so while turning with ground their
 * roll torques add up.
 */
#include "drone/hover_orientation.h"

#include <cmath>

#include "drone/hover_engine.h"
#include "drone/hover_up.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

namespace {
// Rounding can carry the dot product of two unit vectors just past 1, where asin would return NaN.
float AsinDeg(float x) { return angles::ToDegrees(std::asin(std::fmax(-1.0f, std::fmin(1.0f, x)))); }
}  // namespace

void HoverOrientation::Awake() { m_Body = gameObject()->GetComponent<Rigidbody>(); }

Rigidbody* HoverOrientation::body() {
  if (!m_Body) m_Body = gameObject()->GetComponent<Rigidbody>();
  return m_Body.Get();
}

void HoverOrientation::FixedUpdate() {
  ApplyTurn();
  Level();
}

void HoverOrientation::ApplyTurn() {
  Rigidbody* b = body();
  if (!b) return;
  if (Turn == 0.0f) {
    const float yawRate = Dot(b->angularVelocity(), transform().up());
    b->AddRelativeTorque({0.0f, -yawRate * BrakingTorque, 0.0f});
    return;
  }
  const float target = -(RollOnTurns * Turn);
  // Bank is read against the world vertical, not gravity.
  const float bank = AsinDeg(transform().right().y);
  // With Turn 1 and RollOnTurns 10 the target is -10 degrees: a bank of -4 still gets a
  // correction, while at -12 the roll torque is zero.
  const float correction = std::fabs(bank) > std::fabs(target) ? 0.0f : angles::DeltaAngle(bank, target);
  b->AddRelativeTorque({0.0f, MaxTorque * Turn, correction * RollOnTurnsTorque});
}

void HoverOrientation::Level() {
  // One listed engine without lift stops all levelling; empty references are skipped, and an empty
  // list never blocks it.
  for (const Ref<HoverEngine>& e : HoverEngines)
    if (const HoverEngine* engine = e.Get(); engine && engine->Power() <= 0.0f) return;
  Rigidbody* b = body();
  if (!b) return;
  const Vec3 up = drone::AntiGravityUp(world());
  const float pitch = AsinDeg(Dot(transform().forward(), up));
  const float roll = AsinDeg(Dot(transform().right(), up));
  b->AddRelativeTorque({-angles::DeltaAngle(pitch, 0.0f) * PitchCompensationTorque, 0.0f,
                        angles::DeltaAngle(roll, 0.0f) * RollCompensationTorque});
}

}  // namespace furrow
