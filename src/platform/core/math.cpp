/*
 * Implements the angle, interpolation and conversion functions for vectors and quaternions. Euler
 * and AngleAxis build rotations from half angles, LookRotation goes through a matrix, and
 * RotateTowards combines Angle with Slerp. Near-zero lengths are mostly caught before dividing,
 * and cosines are limited before acos, which would give NaN just outside [-1, 1].
 */
#include "platform/core/math.h"

#include <algorithm>

namespace furrow {

float Angle(const Vec3& a, const Vec3& b) {
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-12f) return 0.0f;
  return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  Vec3 d = to - from;
  float l = d.Length();
  // Returning the target itself avoids overshoot and a division by zero. Otherwise a step of 3
  // from x 0 towards x 10 lands on x 3.
  if (l <= maxStep || l < 1e-9f) return to;
  return from + d / l * maxStep;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
  float nn = n.SqrLength();
  if (nn < 1e-12f) return v;
  // Dividing by the squared length lets n have any length: v (1, 2, 0) with n (0, 2, 0) gives (1,
  // 0, 0).
  return v - n * (Dot(v, n) / nn);
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  Vec3 a = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

namespace {
struct Mat3 {
  float m[3][3];
};

Mat3 ToMatrix(const Quat& q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
           {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
           {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

// Each branch divides by four times one component, chosen large enough to keep the division
// stable. A half turn about y has diagonal (-1, 1, -1) and trace -1, so the third branch gets s =
// 4 and y = 1.
Quat FromMatrix(const Mat3& r) {
  const auto& m = r.m;
  float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
  }
  return q.Normalized();
}

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative can round to exactly 360, which must become 0 to stay in range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  Mat3 r = ToMatrix(Normalized());
  const auto& m = r.m;
  // With the y, x, z order this element is minus the sine of the pitch. Pitch therefore comes out
  // within 90 degrees of level, and -30 is returned as 330.
  float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Close to vertical, both arguments of each atan2 shrink towards zero and the angles become
  // noise.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m[0][2], m[2][2]);
    ez = std::atan2(m[1][0], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw turn about the same axis, so put it all in yaw.
    ey = std::atan2(-m[2][0], m[0][0]);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::operator*(const Vec3& v) const {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  // When up is parallel to forward their cross product vanishes, so another reference axis is
  // used, chosen not to be parallel to f as well.
  if (r.SqrLength() < 1e-12f) r = Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f);
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about a
  // perpendicular axis is used. Right cannot supply one when a lies along x, hence the second try.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Cross(a, b);
  // Normalising (cross, 1 + cos) halves the angle without trigonometry: right to up gives (0, 0,
  // 1, 1), a 90 degree turn about z.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quat e = b;
  float c = Dot(a, b);
  // Negating one end makes the blend take the shorter way round.
  if (c < 0) {
    c = -c;
    e = {-b.x, -b.y, -b.z, -b.w};
  }
  // For nearly equal rotations sin(th) approaches zero, and dividing by it would be unstable.
  if (c > 0.9995f) return Lerp(a, e, t);
  float th = std::acos(c);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}.Normalized();
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quat{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
              a.w + (b.w * sign - a.w) * t}
      .Normalized();
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // The step becomes a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace furrow
