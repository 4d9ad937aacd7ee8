/*
 * Each physics step casts one ray, turns the hit distance into a lift fraction and pushes the body
 * at the engine's own position. The fraction and the hit stay readable until the next step.
 */
#include "drone/hover_engine.h"

#include <cmath>

#include "drone/hover_up.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

void HoverEngine::FixedUpdate() {
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  const Vec3 e = transform().up();
  const Vec3 g = drone::AntiGravityUp(world());
  // The ray leans towards gravity, but never more than the drift from the engine's own axis.
  const Vec3 d = angles::RotateTowards(e, g, MaxAngleDrift);
  // Cleared before the early returns, so a miss reads as no ground instead of repeating the last
  // hit.
  m_LastPower = 0.0f;
  m_GroundHit = RaycastHit{};
  if (!physics) return;
  const Vec3 origin = transform().position();
  if (!physics->Raycast(origin, d * -1.0f, MaxHeight, m_GroundHit, RaycastMask)) return;
  // At 1 m with MaxHeight 2 and Exponent 2 this is 0.5 squared, 0.25, so 1000 N of a 4000 N
  // GroundForce.
  const float p = std::pow((MaxHeight - m_GroundHit.distance) / MaxHeight, Exponent);
  m_LastPower = p;
  Rigidbody* body = Body.Get();
  if (!body) return;
  const float v = Dot(body->GetPointVelocity(origin), d);
  // v * |v| keeps the sign of v, so damping opposes both rising and sinking.
  const float force = p * GroundForce - Damping * v * std::fabs(v);
  body->AddForceAtPosition(d * force, origin);
}

}  // namespace furrow
