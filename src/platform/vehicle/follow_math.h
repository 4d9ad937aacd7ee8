#pragma once
// The arithmetic shared by the chase camera and the farmer's follow camera: where "behind and
// above" a target is, and frame-rate independent easing towards it.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace furrow::follow {

/// The target's heading flattened onto the ground (world forward when it points straight up or down).
inline Vec3 FlatForward(const Quat& rotation) {
  Vec3 f = rotation * Vec3::Forward();
  f.y = 0.0f;
  Vec3 n = f.Normalized();
  return n.SqrLength() > 0.0f ? n : Vec3::Forward();
}

/// The point `distance` behind and `height` above a target at `position` facing `heading` (flat, unit).
inline Vec3 BehindAndAbove(const Vec3& position, const Vec3& heading, float distance, float height) {
  return position - heading * distance + Vec3::Up() * height;
}

/// Share of the way to go this frame when easing at `rate` per second: the same path whatever the
/// frame time. A rate of 0 or less, or no time, stays put.
inline float EaseFactor(float rate, float dt) {
  if (rate <= 0.0f || dt <= 0.0f) return 0.0f;
  return 1.0f - std::exp(-rate * dt);
}

/// Highest and lowest the eye's height angle over the look centre goes when the player turns the
/// view: short of straight down, where the picture would flip, and not deep under the centre.
inline constexpr float kMaxLookElevation = 80.0f;
inline constexpr float kMinLookElevation = -5.0f;

/// `point` turned round `centre`: `yaw` degrees about the up axis and `pitch` degrees higher (positive
/// raises it, so the view looks down more), its distance kept.
inline Vec3 TurnRound(const Vec3& centre, const Vec3& point, float pitch, float yaw) {
  const Vec3 o = point - centre;
  const float across = std::sqrt(o.x * o.x + o.z * o.z);
  const float length = o.Length();
  if (length <= 0.0f) return point;
  const float elevation = std::atan2(o.y, across) * kRad2Deg;
  const float e = std::clamp(elevation + pitch, std::min(elevation, kMinLookElevation), std::max(elevation, kMaxLookElevation)) * kDeg2Rad;
  const float a = std::atan2(o.x, o.z) + yaw * kDeg2Rad;
  return centre + Vec3{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)} * length;
}

/// A look-round pivot's turn: its local pitch (signed) and yaw, degrees. False while it rests at
/// neutral, so the cameras keep their own placing exactly.
inline bool LookTurn(const Quat& local, float& pitch, float& yaw) {
  const Vec3 a = local.EulerAngles();
  pitch = a.x > 180.0f ? a.x - 360.0f : a.x;
  yaw = a.y > 180.0f ? a.y - 360.0f : a.y;
  return std::fabs(pitch) > 1e-3f || std::fabs(yaw) > 1e-3f;
}

}  // namespace furrow::follow
