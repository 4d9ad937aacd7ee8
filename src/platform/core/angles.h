#pragma once
// Angle and interpolation helpers whose edge behaviour the game relies on.

#include "platform/core/math.h"

namespace furrow::angles {

/// +1 for x >= 0 (so Sign(0) == +1), otherwise -1.
constexpr float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

/// Shortest signed angle from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float LerpClamped(float a, float b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return a + (b - a) * t;
}

/// Camera pitch helper: below -360 adds 360 once, above 360 subtracts 360 once, then clamps.
float ClampAngle(float angle, float min, float max);

/// Turns unit vector a towards unit vector b by at most maxDegrees; b itself when within reach.
Vec3 RotateTowards(const Vec3& a, const Vec3& b, float maxDegrees);

constexpr float ToDegrees(float radians) { return radians * 57.29578f; }
constexpr float ToRadians(float degrees) { return degrees * kDeg2Rad; }

}  // namespace furrow::angles
