#pragma once
// A rectangle in window pixels: origin at the window's top-left corner, y growing downwards,
// the same frame as the pointer positions Input reports and the one the UI is drawn in.

#include "platform/core/vec2.h"

namespace furrow {

struct ScreenRect {
  /// Left edge.
  float x = 0;
  /// Top edge.
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Inside, counting the left and top edges but not the right and bottom ones.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace furrow
