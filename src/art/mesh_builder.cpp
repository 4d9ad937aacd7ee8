/*
 * Turns boxes, cylinders, cones and wheels into flat-shaded triangles appended to the caller's
 * MeshData. Every shape comes down to Triangle, the one place that writes vertices, so winding and
 * face normal are settled there from an outward hint. Adding parts leaves the bounds untouched, so
 * Finish has to run after the last one.
 */
#include "art/mesh_builder.h"

#include <algorithm>

namespace furrow {

namespace {

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(Vec3 axis, Vec3& u, Vec3& v) {
  // Expects a unit axis. Near vertical, Up would be almost parallel to it and the cross product
  // would shrink towards zero, so Right stands in from |y| = 0.9.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  u = Cross(helper, axis).Normalized();
  v = Cross(axis, u).Normalized();
}

}  // namespace

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color) {
  Vec3 n = Cross(b - a, c - a);
  // The hint only picks a side, so its length is irrelevant; swapping two corners reverses the
  // winding to match the negated normal.
  if (Dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = n.Normalized();
  out_.vertices.push_back({a, n, color});
  out_.vertices.push_back({b, n, color});
  out_.vertices.push_back({c, n, color});
  return *this;
}

// Splits along a-c, so the corners must go around the outline, in either direction.
MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color) {
  Triangle(a, b, c, outward, color);
  return Triangle(a, c, d, outward, color);
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, Color color, Quat rotation) {
  const Vec3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return center + rotation * Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  // Each face: its outward normal and its four corners in order around it.
  struct Face {
    Vec3 n;
    float c[4][3];
  };
  static constexpr Face kFaces[6] = {
      {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
      {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
      {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
      {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
      {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
      {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
  };
  for (const Face& f : kFaces) {
    // Tested before rotation: a tilted box drops its own local bottom, wherever that ends up
    // facing.
    if (skipUndersides && f.n.y < 0) continue;
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = corner(f.c[i][0], f.c[i][1], f.c[i][2]);
    // Tops a touch lighter and bottoms darker, so boxes read as solid without textures.
    Color c = color;
    const float shade = f.n.y > 0 ? 1.08f : (f.n.y < 0 ? 0.7f : 1.0f);
    // Clamped because the top's shade can overshoot: 0.95 * 1.08 = 1.026 becomes 1.
    c.r = std::min(1.0f, c.r * shade);
    c.g = std::min(1.0f, c.g * shade);
    c.b = std::min(1.0f, c.b * shade);
    Quad(p[0], p[1], p[2], p[3], rotation * f.n, c);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 center, Vec3 axis, float radius, float length, int segments, Color color) {
  segments = std::max(segments, 3);
  axis = axis.Normalized();
  Vec3 u, v;
  Basis(axis, u, v);
  const Vec3 top = center + axis * (length * 0.5f);
  const Vec3 bottom = center - axis * (length * 0.5f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 r0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
    const Vec3 r1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
    const Vec3 mid = (r0 + r1) * 0.5f;
    Quad(bottom + r0, bottom + r1, top + r1, top + r0, mid, color);
    // Both caps are drawn whatever skipUndersides says, so a cylinder costs four triangles per
    // segment: 48 for 12.
    Triangle(top, top + r0, top + r1, axis, color);
    Triangle(bottom, bottom + r1, bottom + r0, -axis, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cone(Vec3 base, Vec3 axis, float radius, float height, int segments, Color color) {
  segments = std::max(segments, 3);
  axis = axis.Normalized();
  Vec3 u, v;
  Basis(axis, u, v);
  const Vec3 tip = base + axis * height;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 r0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
    const Vec3 r1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
    // The hint follows the slope's true normal, radius outwards to radius²/height along the axis:
    // radius 0.5 and height 1 give 0.25. The floor on height avoids dividing by zero.
    Triangle(base + r0, base + r1, tip, (r0 + r1) * 0.5f + axis * (radius * radius / std::max(height, 1e-3f)), color);
    if (!skipUndersides) Triangle(base, base + r1, base + r0, -axis, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Wheel(Vec3 center, float radius, float width, Color tyre, Color hub) {
  Cylinder(center, Vec3::Right(), radius, width, 12, tyre);
  // The hub is 8% wider than the tyre, so its caps stand proud of the tyre's instead of sharing
  // their plane.
  return Cylinder(center, Vec3::Right(), radius * 0.55f, width * 1.08f, 8, hub);
}

void MeshBuilder::Finish() {
  if (out_.vertices.empty()) {
    out_.boundsMin = out_.boundsMax = Vec3{};
    return;
  }
  // Starts from a real vertex, not zero, so a mesh away from the origin gets a tight box.
  Vec3 lo = out_.vertices[0].position, hi = lo;
  for (const MeshVertex& vtx : out_.vertices) {
    const Vec3& p = vtx.position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  out_.boundsMin = lo;
  out_.boundsMax = hi;
}

}  // namespace furrow
