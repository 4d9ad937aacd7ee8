#pragma once
// A 4x4 matrix in column-major order, as OpenGL takes it. Views and models stay in the game's
// left-handed frame (x right, y up, z forward); only the projections below turn camera space,
// where a visible point has z > 0, into OpenGL's clip space (depth -1 at near, +1 at far). The
// frame's handedness is kept, so front faces wind clockwise on screen (glFrontFace(GL_CW)).

#include <cmath>

#include "platform/core/math.h"

namespace furrow {

struct Mat4 {
  /// m[column * 4 + row].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return {}; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }

  /// Transforms a point (w = 1) and returns x, y, z without the perspective divide.
  Vec3 MultiplyPoint3x4(const Vec3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  /// Clip-space w of a point.
  float W(const Vec3& p) const { return at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3); }

  /// Translation, then rotation, then scale applied to a model-space point.
  static Mat4 TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r;
    const Vec3 x = q * Vec3::Right() * s.x, y = q * Vec3::Up() * s.y, z = q * Vec3::Forward() * s.z;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
  }

  /// World to camera space for an eye at `eye` turned by `q` (no scale).
  static Mat4 View(const Vec3& eye, const Quat& q) {
    const Vec3 x = q * Vec3::Right(), y = q * Vec3::Up(), z = q * Vec3::Forward();
    Mat4 r;
    r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z, r.at(0, 3) = -Dot(x, eye);
    r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z, r.at(1, 3) = -Dot(y, eye);
    r.at(2, 0) = z.x, r.at(2, 1) = z.y, r.at(2, 2) = z.z, r.at(2, 3) = -Dot(z, eye);
    return r;
  }

  /// Perspective for a vertical field of view in degrees; camera space z > 0 is in front.
  static Mat4 Perspective(float fovDeg, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
  }

  /// Orthographic box: x in [-halfWidth, halfWidth], y likewise, z in [nearClip, farClip].
  static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    Mat4 r;
    r.m[0] = 1.0f / halfWidth;
    r.m[5] = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farClip - nearClip);
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
  }
};

}  // namespace furrow
