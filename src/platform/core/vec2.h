/*
 * Two floats with value semantics: each binary operator returns a new vector, and only += and -=
 * change the one they are called on.
 */
#pragma once
// A 2D vector: UI anchors, pivots, sizes and screen points.

namespace furrow {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison of both floats: results that differ by rounding are unequal, and a NaN
  // component makes a vector unequal to itself.
  constexpr bool operator==(const Vec2& o) const = default;

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
/// Component-wise product.
constexpr Vec2 Scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
// t is not clamped: from {0, 0} to {10, 20}, 0.5 gives {5, 10} and 2 gives {20, 40}.
constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

}  // namespace furrow
