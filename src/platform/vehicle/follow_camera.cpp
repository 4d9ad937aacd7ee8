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
  transform().SetPosition(follow::BehindAndAbove(p, heading_, distance, height));
  transform().LookAt(LookPoint(p));
}

Vec3 FollowCamera::LookPoint(const Vec3& p) const { return p + heading_ * lookAhead + Vec3::Up() * lookHeight; }

void FollowCamera::LateUpdate() {
  GameObject* t = target.Get();
  if (!t) return;
  const float dt = world().time().deltaTime;
  const Vec3 want = follow::FlatForward(t->transform.rotation());
  heading_ = (heading_ + (want - heading_) * follow::EaseFactor(headingRate, dt)).Normalized();
  if (heading_.SqrLength() == 0.0f) heading_ = want;
  const Vec3 p = t->transform.position();
  const Vec3 current = transform().position();
  const Vec3 desired = follow::BehindAndAbove(p, heading_, distance, height);
  transform().SetPosition(current + (desired - current) * follow::EaseFactor(followRate, dt));
  transform().LookAt(LookPoint(p));
}

}  // namespace furrow
