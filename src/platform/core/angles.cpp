#include "platform/core/angles.h"

#include <algorithm>

namespace furrow::angles {

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

Vec3 RotateTowards(const Vec3& a, const Vec3& b, float maxDegrees) {
  float angle = Angle(a, b);
  if (angle <= maxDegrees) return b;
  // Turn in the plane of a and b; when they are opposite any perpendicular plane will do.
  Vec3 axis = Cross(a, b);
  if (axis.SqrLength() < 1e-12f) {
    axis = Cross(a, Vec3::Up());
    if (axis.SqrLength() < 1e-12f) axis = Cross(a, Vec3::Right());
  }
  return (Quat::AngleAxis(maxDegrees, axis) * a).Normalized();
}

}  // namespace furrow::angles
