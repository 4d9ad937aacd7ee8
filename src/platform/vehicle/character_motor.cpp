/*
 * Each physics step takes the strongest push, turns it into a horizontal walk relative to the view
 * and probes for ground under the capsule's feet. A dynamic body then receives the walk as
 * velocity; otherwise the transform is moved here, with the fall speed carried from step to step.
 * Update runs per frame and only claims the movement axes.
 */
#include "platform/vehicle/character_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/follow_math.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/stick_dead_zone.h"

namespace furrow {

namespace {

// Rays start this far above the feet, so a small step or slope ahead is still found.
constexpr float kProbeLift = 0.5f;
// Pushes shorter than this stand still.
constexpr float kMinPush = 0.01f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

Vec2 CharacterMotor::Push() const {
  Vec2 best = moveInput;
  float bestLen = Length(best);
  auto consider = [&](Vec2 v) {
    const float l = Length(v);
    // On a tie the earlier source stays, so moveInput wins over the joystick and the joystick over
    // the axes.
    if (l > bestLen) {
      best = v;
      bestLen = l;
    }
  };
  if (const Joystick* j = joystick.Get(); j && j->isActiveAndEnabled()) consider(j->value());
  if (useAxes && controlsShown())
    if (const InputSystem* in = world().GetSystem<InputSystem>()) {
      consider({in->axis(InputSystem::Axis::Horizontal, false), in->axis(InputSystem::Axis::Vertical, false)});
      consider({ApplyDeadZone(in->padAxis(PadAxis::LeftX)), ApplyDeadZone(in->padAxis(PadAxis::LeftY))});
    }
  // A push of (1, 1) is 1.41 long and becomes (0.71, 0.71), so diagonals are no faster; shorter
  // pushes keep their length and walk slower.
  return bestLen > 1.0f ? best / bestLen : best;
}

bool CharacterMotor::controlsShown() const {
  if (const GameObject* c = controls.Get()) return c->activeInHierarchy();
  if (const Joystick* j = joystick.Get()) return j->gameObject()->activeInHierarchy();
  return true;
}

void CharacterMotor::Update() {
  if (!useAxes || !controlsShown()) return;
  if (InputSystem* in = world().GetSystem<InputSystem>()) in->ClaimAxes();
}

// Finds the capsule's lowest point relative to the object, before rotation. A height under twice
// the radius counts as a sphere: centre y 1, height 0.5 and radius 0.5 give 0.5. With no fitting
// capsule the object's origin stands for the feet.
Vec3 CharacterMotor::FeetOffset() const {
  const auto* c = gameObject()->GetComponent<CapsuleCollider>();
  if (!c || c->isTrigger || c->direction != 1) return {};
  return c->center - Vec3::Up() * (std::max(c->height, 2.0f * c->radius) * 0.5f);
}

bool CharacterMotor::ProbeGround(const Vec3& feet, float& groundY) const {
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!physics) return false;
  RaycastHit hit;
  // With groundProbe at 0.3 the ray is 0.8 long and finds ground from 0.5 above the feet to 0.3
  // below. A miss leaves groundY unwritten.
  if (!physics->Raycast(feet + Vec3::Up() * kProbeLift, -Vec3::Up(), kProbeLift + groundProbe, hit, groundMask))
    return false;
  groundY = hit.point.y;
  return true;
}

void CharacterMotor::FixedUpdate() {
  const float dt = world().time().deltaTime;
  if (dt <= 0.0f) return;
  Transform& t = transform();

  const Vec2 push = Push();
  const float amount = Length(push);
  Vec3 forward = Vec3::Forward(), right = Vec3::Right();
  if (const GameObject* cam = viewCamera.Get()) {
    forward = follow::FlatForward(cam->transform.rotation());
    right = Cross(Vec3::Up(), forward);
  }
  Vec3 walk;
  Quat rotation = t.rotation();
  const bool moving = amount > kMinPush;
  if (moving) {
    const Vec3 dir = (right * push.x + forward * push.y).Normalized();
    walk = dir * (walkSpeed * std::min(1.0f, amount));
    rotation = RotateTowards(rotation, Quat::LookRotation(dir), turnSpeed * dt);
  }

  const Vec3 start = t.position();
  // The new rotation is used, so an off-centre capsule is probed where its feet will be after the
  // turn.
  const Vec3 feetOffset = rotation * FeetOffset();
  float groundY = 0.0f;

  Rigidbody* rb = gameObject()->GetComponent<Rigidbody>();
  if (rb && !rb->isKinematic()) {
    // The body falls and collides by itself; only the walk is ours.
    grounded_ = ProbeGround(start + feetOffset, groundY);
    // The body's own vertical speed is passed back, since writing zero would cancel its fall every
    // step.
    const float vy = rb->velocity().y;
    velocity_ = {walk.x, vy, walk.z};
    rb->SetVelocity(velocity_);
    if (moving) {
      rb->WakeUp();
      t.SetRotation(rotation);
    }
    return;
  }

  // Kinematic: move ourselves and keep the feet on the ground under them.
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  const float g = physics ? physics->gravity().y : -9.81f;
  Vec3 position = start + walk * dt;
  const Vec3 feet = position + feetOffset;
  grounded_ = ProbeGround(feet, groundY);
  // Ground within the probe's reach is snapped to at once: feet at 1.0 over ground at 0.8 drop
  // 0.2, so walking downhill does not become a string of short falls.
  if (grounded_ && fallSpeed_ <= 0.0f) {
    position.y += groundY - feet.y;
    fallSpeed_ = 0.0f;
  } else {
    fallSpeed_ += g * dt;
    position.y += fallSpeed_ * dt;
    if (grounded_ && position.y + feetOffset.y < groundY) {
      position.y = groundY - feetOffset.y;
      fallSpeed_ = 0.0f;
    }
  }
  velocity_ = {walk.x, fallSpeed_, walk.z};
  if (moving || !(position == start)) t.SetPositionAndRotation(position, rotation);
}

}  // namespace furrow
