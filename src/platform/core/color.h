/*
 * Holds a colour as four floats and converts to and from 0-255 bytes. Construction keeps
 * components as given; clamping happens in ToByte.
 */
#pragma once
// An RGBA colour with components in [0, 1].

#include <cmath>
#include <cstdint>

namespace furrow {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0-255 components.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// Component as 0-255, rounded.
  static uint8_t ToByte(float v) {
    // Clamping before scaling keeps the narrowing cast from wrapping: 1.2 gives 255, while 0.5
    // becomes 127.5 and rounds to 128.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
  }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
};

}  // namespace furrow
