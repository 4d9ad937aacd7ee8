#include "level/safe_spot_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

namespace {

bool Below(const GameObject* o, const GameObject* top) {
  for (; o; o = o->parent())
    if (o == top) return true;
  return false;
}

// The hinge a collider's part hangs on, when it rides on a body of its own that hangs on one.
const HingeJoint* HingeOf(const Collider& c) {
  const Rigidbody* body = c.gameObject()->GetComponentInParent<Rigidbody>();
  return body ? body->gameObject()->GetComponent<HingeJoint>() : nullptr;
}

// Grows lo..hi over the collider's corners, taken into `frame` (nullptr: the world). Boxes are
// exact; other shapes go by their world box, which a hidden one may not have kept up to date.
// A part on a hinge counts as straight behind what it hangs on, as a reset puts it down.
void Cover(const Collider& c, const Transform* frame, Vec3& lo, Vec3& hi) {
  Vec3 corners[8];
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Transform& t = c.gameObject()->transform;
    const Vec3 h = box->size * 0.5f;
    for (int i = 0; i < 8; ++i)
      corners[i] = t.TransformPoint(box->center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  } else {
    const Bounds b = c.bounds();
    const Vec3 a = b.min(), z = b.max();
    for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? z.x : a.x, i & 2 ? z.y : a.y, i & 4 ? z.z : a.z};
  }
  Vec3 restAt;
  Quat restTurn;
  const HingeJoint* hinge = frame ? HingeOf(c) : nullptr;
  const bool straighten = hinge && hinge->RestPose(restAt, restTurn);
  const Transform& hanging = hinge ? hinge->gameObject()->transform : c.gameObject()->transform;
  const Vec3 hangAt = hanging.position();
  const Quat hangBack = hanging.rotation().Inverse();
  for (Vec3 p : corners) {
    if (straighten) p = restAt + restTurn * (hangBack * (p - hangAt));
    if (frame) p = frame->InverseTransformPoint(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

Bounds FromCorners(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

constexpr float kHuge = 1e30f;

}  // namespace

void SafeSpotRules::Collect(const GameObject& levelRoot, const GameObject* vehicle) {
  volumes_.clear();
  scratch_.clear();
  levelRoot.GetComponentsInChildren<Collider>(scratch_, /*includeInactive=*/true);
  for (const Collider* c : scratch_) {
    if (!c->isTrigger) continue;
    const GameObject* o = c->gameObject();
    if (vehicle && Below(o, vehicle)) continue;
    if (o->GetComponentInParent<Rigidbody>()) continue;  // moves: where it stands now says little
    Vec3 lo{kHuge, kHuge, kHuge}, hi{-kHuge, -kHuge, -kHuge};
    Cover(*c, nullptr, lo, hi);
    volumes_.push_back(FromCorners(lo, hi));
  }
  scratch_.clear();
}

Bounds SafeSpotRules::RigBounds(const GameObject& vehicle) {
  scratch_.clear();
  vehicle.GetComponentsInChildren<Collider>(scratch_);
  Vec3 lo{kHuge, kHuge, kHuge}, hi{-kHuge, -kHuge, -kHuge};
  for (const Collider* c : scratch_)
    if (c->enabled()) Cover(*c, &vehicle.transform, lo, hi);
  scratch_.clear();
  if (lo.x > hi.x) return {};
  return FromCorners(lo, hi);
}

Bounds SafeSpotRules::Footprint(const Bounds& rig, const VehicleRecovery::Pose& pose) {
  const Quat turn = Quat::Euler(0.0f, pose.yaw, 0.0f);
  const Vec3 a = rig.min(), z = rig.max();
  Vec3 lo{kHuge, a.y, kHuge}, hi{-kHuge, z.y, -kHuge};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = turn * Vec3{i & 1 ? z.x : a.x, 0.0f, i & 2 ? z.z : a.z};
    lo.x = std::min(lo.x, p.x);
    lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x);
    hi.z = std::max(hi.z, p.z);
  }
  return FromCorners(lo + pose.position, hi + pose.position);
}

bool SafeSpotRules::SafeAt(const GameObject& vehicle, const VehicleRecovery::Pose& pose) {
  Bounds at = Footprint(RigBounds(vehicle), pose);
  at.extents = at.extents + Vec3{margin, margin, margin};
  for (const Bounds& v : volumes_)
    if (v.Intersects(at)) return false;
  return true;
}

}  // namespace furrow
