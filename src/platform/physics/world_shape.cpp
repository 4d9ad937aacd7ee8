/*
 * Places collider shapes in world space and answers overlap and ray queries on them. Make bakes
 * pose and scale into axes, sizes, segment ends and a bounding box, and the queries read only
 * those baked values, so a shape must be made again when its object moves. Overlap settles ground
 * planes first, rejects by bounding box, then picks a test for the pair of kinds.
 */
#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kHuge = 1e30f;
constexpr float kEps = 1e-6f;

float Comp(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComp(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Squared distance from p to a box.
float SqDistPointBox(const Vec3& p, const WorldShape& b) {
  Vec3 d = p - b.c;
  float sq = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the part of a projection beyond the half size counts, so a point inside gives 0. With
    // half size 1, projections of 3 and -3 leave 2 and -2, and either adds 4.
    float proj = Dot(d, b.axis[i]), e = Comp(b.half, i), ex = 0;
    if (proj > e) ex = proj - e;
    else if (proj < -e) ex = proj + e;
    sq += ex * ex;
  }
  return sq;
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float l2 = ab.SqrLength();
  // A segment shorter than about 0.001 counts as a point, which also keeps the division by l2 away
  // from zero.
  if (l2 < kEps) return a;
  float t = std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f);
  return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2.
float SqDistSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  // Finds the closest pair of points through s and t, the positions along each segment from 0 to
  // 1. s comes from the infinite lines, t follows from s, and when t has to be clamped, s is
  // worked out again for that fixed end.
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) return r.SqrLength();
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Dot(d1, d2), den = a * e - b * b;
      // den nears zero for parallel segments, where no single s is best; 0 serves as the start and
      // the t step below adjusts to it.
      s = den > kEps ? std::clamp((b * f - c * e) / den, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Separating axis test over the 15 axes.
  // Face axes use exact |R|; edge axes get a small slack so parallel edges never separate.
  float R[3][3], AR[3][3], ARe[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axis[i], b.axis[j]);
      AR[i][j] = std::fabs(R[i][j]);
      ARe[i][j] = AR[i][j] + kEps;
    }
  Vec3 d = b.c - a.c;
  float t[3] = {Dot(d, a.axis[0]), Dot(d, a.axis[1]), Dot(d, a.axis[2])};
  float ea[3] = {a.half.x, a.half.y, a.half.z}, eb[3] = {b.half.x, b.half.y, b.half.z};
  // The boxes are apart on an axis once the centre distance reaches the sum of both projected half
  // sizes. Two aligned cubes of side 1 with centres 1 apart give 1 >= 0.5 + 0.5, so touching
  // counts as apart.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) >= ea[i] + eb[0] * AR[i][0] + eb[1] * AR[i][1] + eb[2] * AR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    float tb = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tb) >= eb[j] + ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis here is the cross product of a's axis i and b's axis j. For parallel edges it is
      // the zero vector and both sides could be 0, so without the slack in ARe the >= would report
      // a gap that does not exist.
      float ra = ea[i1] * ARe[i2][j] + ea[i2] * ARe[i1][j];
      float rb = eb[j1] * ARe[i][j2] + eb[j2] * ARe[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
    }
  }
  return true;
}

bool BoxCapsule(const WorldShape& b, const WorldShape& c) {
  // Distance from the box along the segment is convex, so a ternary search finds its minimum.
  float r2 = c.radius * c.radius;
  float lo = 0, hi = 1;
  // Each pass keeps two thirds of the interval, so 28 passes narrow it to about 0.00001 of the
  // segment. Any sample closer than the radius already proves the overlap and ends the search.
  for (int it = 0; it < 28; ++it) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    float f1 = SqDistPointBox(Lerp(c.p0, c.p1, m1), b), f2 = SqDistPointBox(Lerp(c.p0, c.p1, m2), b);
    if (f1 < r2 || f2 < r2) return true;
    if (f1 < f2) hi = m2;
    else lo = m1;
  }
  return SqDistPointBox(Lerp(c.p0, c.p1, (lo + hi) * 0.5f), b) < r2;
}

// How far the shape reaches below the plane through g.c with normal g.axis[1] (> 0: it overlaps).
float Depth(const WorldShape& g, const WorldShape& s) {
  const Vec3& n = g.axis[1];
  switch (s.kind) {
    case WorldShape::Kind::Box: {
      // r is the box's half extent along n, however the box is turned. A flat cube of half size 1
      // with its centre 0.8 above the plane gives a depth of 0.2.
      float r = s.half.x * std::fabs(Dot(s.axis[0], n)) + s.half.y * std::fabs(Dot(s.axis[1], n)) +
                s.half.z * std::fabs(Dot(s.axis[2], n));
      return r - Dot(s.c - g.c, n);
    }
    case WorldShape::Kind::Sphere: return s.radius - Dot(s.c - g.c, n);
    case WorldShape::Kind::Capsule: return s.radius - std::min(Dot(s.p0 - g.c, n), Dot(s.p1 - g.c, n));
    case WorldShape::Kind::Ground: return -1;
  }
  return -1;
}

// Takes the nearer root of the quadratic for the sphere's surface. The squared length of d is left
// out of the formula, so d must be unit length. With the start outside, b > 0 means the ray is
// heading away from the centre and cannot hit.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  Vec3 m = o - c;
  float b = Dot(m, d), cc = m.SqrLength() - r * r;
  if (cc <= 0) return false;  // starts inside
  float disc = b * b - cc;
  if (b > 0 || disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

WorldShape WorldShape::Make(const ColliderShape& s, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  WorldShape w;
  w.kind = s.kind;
  Vec3 sc = Abs(scale);
  // The centre offset keeps the sign of the scale, so a mirrored object mirrors its offset, while
  // the sizes below use sc and stay positive.
  w.c = position + rotation * Scale(scale, s.center);
  for (int i = 0; i < 3; ++i)
    w.axis[i] = rotation * Vec3{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
  switch (s.kind) {
    case Kind::Box: {
      w.half = Scale(Abs(s.size), sc) * 0.5f;
      Vec3 e;
      // Sums what each rotated half axis contributes to the world axes. A cube of side 1 turned 45
      // degrees about y reaches about 0.707 along x instead of 0.5.
      for (int i = 0; i < 3; ++i) e += Abs(w.axis[i]) * Comp(w.half, i);
      w.lo = w.c - e;
      w.hi = w.c + e;
      break;
    }
    case Kind::Sphere:
      w.radius = std::fabs(s.radius) * MaxComp(sc);
      w.lo = w.c - Vec3::One() * w.radius;
      w.hi = w.c + Vec3::One() * w.radius;
      break;
    case Kind::Capsule: {
      int a = std::clamp(s.direction, 0, 2);
      float other = a == 0 ? std::max(sc.y, sc.z) : (a == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
      w.radius = std::fabs(s.radius) * other;
      // The height includes both caps, so the radius comes off each end. Height 2 with radius 0.5
      // leaves 0.5; height 0.8 would give -0.1, is held at 0 and turns the capsule into a sphere.
      float halfLen = std::max(0.0f, std::fabs(s.height) * Comp(sc, a) * 0.5f - w.radius);
      w.p0 = w.c - w.axis[a] * halfLen;
      w.p1 = w.c + w.axis[a] * halfLen;
      Vec3 r = Vec3::One() * w.radius;
      w.lo = Vec3{std::min(w.p0.x, w.p1.x), std::min(w.p0.y, w.p1.y), std::min(w.p0.z, w.p1.z)} - r;
      w.hi = Vec3{std::max(w.p0.x, w.p1.x), std::max(w.p0.y, w.p1.y), std::max(w.p0.z, w.p1.z)} + r;
      break;
    }
    case Kind::Ground:
      w.lo = Vec3::One() * -kHuge;
      w.hi = Vec3::One() * kHuge;
      break;
  }
  return w;
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == Kind::Ground) return Depth(a, b) > 0;
  if (b.kind == Kind::Ground) return Depth(b, a) > 0;
  if (!a.BoxesOverlap(b)) return false;
  if (a.kind > b.kind) return Overlap(b, a);  // order: Box < Sphere < Capsule
  float r = a.radius + b.radius;
  switch (a.kind) {
    case Kind::Box:
      if (b.kind == Kind::Box) return BoxBox(a, b);
      if (b.kind == Kind::Sphere) return SqDistPointBox(b.c, a) < b.radius * b.radius;
      return BoxCapsule(a, b);
    case Kind::Sphere:
      if (b.kind == Kind::Sphere) return (a.c - b.c).SqrLength() < r * r;
      return (a.c - ClosestOnSegment(a.c, b.p0, b.p1)).SqrLength() < r * r;
    case Kind::Capsule: return SqDistSegments(a.p0, a.p1, b.p0, b.p1) < r * r;
    case Kind::Ground: break;
  }
  return false;
}

bool WorldShape::Raycast(const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) const {
  switch (kind) {
    case Kind::Box: {
      Vec3 m = o - c;
      float tin = -kHuge, tout = kHuge;
      int face = -1;
      float sign = 1;
      for (int i = 0; i < 3; ++i) {
        float p = Dot(m, axis[i]), v = Dot(d, axis[i]), e = Comp(half, i);
        if (std::fabs(v) < kEps) {
          if (p <= -e || p >= e) return false;
          continue;
        }
        // t1 and t2 are the crossings of this axis's two faces; the ray is inside the box between
        // the latest t1 and the earliest t2. From p = -3 with v = 1 and e = 1 they are 2 and 4, so
        // the hit is at 2 with the normal along the negative axis.
        float t1 = (-e - p) / v, t2 = (e - p) / v;
        float s = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          s = 1;
        }
        if (t1 > tin) {
          tin = t1;
          face = i;
          sign = s;
        }
        tout = std::min(tout, t2);
        if (tin > tout) return false;
      }
      if (face < 0 || tin < 0 || tin > maxT) return false;  // starts inside, or too far
      t = tin;
      normal = axis[face] * sign;
      return true;
    }
    case Kind::Sphere:
      if (!RaySphere(o, d, c, radius, t) || t > maxT) return false;
      normal = (o + d * t - c).Normalized();
      return true;
    case Kind::Capsule: {
      if ((o - ClosestOnSegment(o, p0, p1)).SqrLength() <= radius * radius) return false;
      float best = kHuge;
      Vec3 axisV = p1 - p0;
      float len = axisV.Length();
      if (len > kEps) {
        Vec3 u = axisV / len, m = o - p0;
        Vec3 dp = d - u * Dot(d, u), mp = m - u * Dot(m, u);
        float a = dp.SqrLength(), b = Dot(mp, dp), cc = mp.SqrLength() - radius * radius;
        float disc = b * b - a * cc;
        if (a > kEps && disc >= 0) {
          float tc = (-b - std::sqrt(disc)) / a;
          float s = Dot(m + d * tc, u);
          // The quadratic describes an endless cylinder, so its hit counts only between the
          // segment ends; beyond them the two end spheres supply the surface.
          if (tc >= 0 && s >= 0 && s <= len) best = tc;
        }
      }
      float ts;
      if (RaySphere(o, d, p0, radius, ts)) best = std::min(best, ts);
      if (RaySphere(o, d, p1, radius, ts)) best = std::min(best, ts);
      if (best > maxT) return false;
      t = best;
      Vec3 p = o + d * t;
      normal = (p - ClosestOnSegment(p, p0, p1)).Normalized();
      return true;
    }
    case Kind::Ground: {
      const Vec3& n = axis[1];
      float h = Dot(o - c, n), v = Dot(d, n);
      // A start on or under the plane misses, as does a ray running level or upwards. With h = 2
      // and v = -0.5 the hit is at t = 4.
      if (h <= 0 || v >= -kEps) return false;
      t = -h / v;
      if (t > maxT) return false;
      normal = n;
      return true;
    }
  }
  return false;
}

}  // namespace furrow
