/*
 * Works out the compass from the followed object and the compass target, in LateUpdate and on each
 * change made through the setters; while either is absent hasBearing_ is false and the last
 * bearing and distance stay.
 */
#include "platform/services/mini_map.h"

#include <cmath>

#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace furrow {

void MiniMap::Awake() { instance = this; }

void MiniMap::SetTarget(GameObject* object) {
  target = object;
  Recompute();
}

void MiniMap::RefreshCompassTarget(Transform* t) {
  compassTarget = t ? t->gameObject() : nullptr;
  Recompute();
}

void MiniMap::RefreshCompassTarget() { Recompute(); }

void MiniMap::LateUpdate() { Recompute(); }

void MiniMap::Recompute() {
  GameObject* followed = target.Get();
  if (!followed) {
    hasBearing_ = false;
    return;
  }
  const Transform& from = followed->transform;
  const Vec3 forward = from.forward();
  // Facing straight up or down has no yaw, so the last heading stays. Facing -x, atan2 gives -90,
  // which is stored as 270.
  if (forward.x != 0.0f || forward.z != 0.0f) {
    float yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
    heading_ = yaw < 0.0f ? yaw + 360.0f : yaw;
  }
  GameObject* to = compassTarget.Get();
  hasBearing_ = to != nullptr;
  if (!to) return;
  Vec3 d = to->transform.position() - from.position();
  d.y = 0.0f;
  distance_ = d.Length();
  // With the target on the same spot, or straight above or below, there is no direction to work
  // out.
  if (distance_ < 1e-4f) {
    bearing_ = 0.0f;
    return;
  }
  const float toTarget = std::atan2(d.x, d.z) * kRad2Deg;
  bearing_ = angles::DeltaAngle(heading_, toTarget);
}

}  // namespace furrow
