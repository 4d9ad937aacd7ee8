/*
 * Keeps a smoothed flat heading and places the eye behind and above the target along it. Start
 * snaps there, then LateUpdate eases the heading first and the eye second, because the resting
 * place depends on the new heading.
 */
#include "platform/vehicle/follow_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/follow_math.h"

namespace furrow {

void FollowCamera::Start() { Snap(); }

void FollowCamera::Snap() {
  GameObject* t = target.Get();
  if (!t) return;
  heading_ = follow::FlatForward(t->transform.rotation());
  const Vec3 p = t->transform.position();
  Place(follow::BehindAndAbove(p, heading_, distance, height), p);
}

void FollowCamera::Place(const Vec3& eye, const Vec3& p) {
  // The look-round turn is centred on the target itself, without lookAhead, while the camera aims
  // at the point ahead.
  look_.Place(transform(), lookPivot.Get(), eye, LookPoint(p), p + Vec3::Up() * lookHeight);
}

Vec3 FollowCamera::LookPoint(const Vec3& p) const { return p + heading_ * lookAhead + Vec3::Up() * lookHeight; }

void FollowCamera::LateUpdate() {
  GameObject* t = target.Get();
  if (!t) return;
  const float dt = world().time().deltaTime;
  const Vec3 want = follow::FlatForward(t->transform.rotation());
  heading_ = (heading_ + (want - heading_) * follow::EaseFactor(headingRate, dt)).Normalized();
  // A half-eased turn to the opposite heading can sum to zero, which would leave no side to sit
  // behind.
  if (heading_.SqrLength() == 0.0f) heading_ = want;
  const Vec3 p = t->transform.position();
  const Vec3 current = look_.Current(transform());
  const Vec3 desired = follow::BehindAndAbove(p, heading_, distance, height);
  Place(current + (desired - current) * follow::EaseFactor(followRate, dt), p);
}

}  // namespace furrow
