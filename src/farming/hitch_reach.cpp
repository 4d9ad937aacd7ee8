/*
 * Tests whether a straight run back from the hitch enters a box, and measures the level distance
 * and angle to the coupling. VolumeOf turns a collider into a world box; Judge moves the run into
 * that box's own frame, where SegmentMeetsBox can clip it one axis at a time. Nothing is kept
 * between calls.
 */
#include "farming/hitch_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

namespace {

Vec3 Level(Vec3 v) {
  v.y = 0;
  return v;
}

// Slab test of the segment from `a` along `d` (t in 0..1) against the box -half..half.
bool SegmentMeetsBox(const Vec3& a, const Vec3& d, const Vec3& half) {
  float t0 = 0.0f, t1 = 1.0f;
  const float from[3] = {a.x, a.y, a.z}, dir[3] = {d.x, d.y, d.z}, h[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    // A run parallel to this pair of faces never crosses them, and dividing by its near-zero
    // length would be meaningless.
    if (std::fabs(dir[i]) < 1e-7f) {
      if (std::fabs(from[i]) > h[i]) return false;
      continue;
    }
    // From -5 with a run of 12 and a half size of 1, the run is inside from t = 0.33 to 0.5.
    float ta = (-h[i] - from[i]) / dir[i], tb = (h[i] - from[i]) / dir[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

HitchReach::Volume HitchReach::VolumeOf(const BoxCollider& box) {
  const Transform& t = box.gameObject()->transform;
  const Vec3 scale = t.lossyScale();
  // The absolute value keeps half sizes positive under a mirroring scale.
  const Vec3 half{std::fabs(box.size.x * scale.x) * 0.5f, std::fabs(box.size.y * scale.y) * 0.5f,
                  std::fabs(box.size.z * scale.z) * 0.5f};
  return {t.TransformPoint(box.center), t.rotation(), half};
}

HitchReach::Verdict HitchReach::Judge(const Vec3& hitch, const Vec3& back, float hitchRadius,
                                      const Volume& volume, const Vec3& coupling, float reach) {
  Verdict v;
  const Vec3 toCoupling = Level(coupling - hitch);
  v.distance = toCoupling.Length();
  const Vec3 way = Level(back);
  v.angle = way.SqrLength() > 1e-8f && v.distance > 1e-4f ? Angle(way, toCoupling) : 0.0f;
  if (way.SqrLength() < 1e-8f || reach <= 0.0f) return v;
  // In the volume's own frame, widened by what the hitch surely reaches: its centre in there touches.
  const Quat toLocal = volume.rotation.Inverse();
  const Vec3 start = toLocal * (hitch - volume.centre);
  // The run keeps the slope of `back`, unlike the level distance and angle above.
  const Vec3 run = toLocal * (back.Normalized() * reach);
  v.willHitch = SegmentMeetsBox(start, run, volume.half + Vec3{hitchRadius, hitchRadius, hitchRadius});
  return v;
}

}  // namespace furrow
