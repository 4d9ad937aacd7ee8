#pragma once
// A sprite (by name) or a flat colour when no sprite is set; a filled image shows only a part.
// Switch it off with SetEnabled(false).

#include <string>

#include "platform/ui/graphic.h"

namespace furrow {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Image() = default;
  explicit Image(Color tint, std::string spriteName = {}) : sprite(std::move(spriteName)) { color = tint; }

  /// Sprite id the renderer looks up; empty draws a plain rectangle in `color`.
  std::string sprite;
  Type type = Type::Simple;
  /// For Filled: how the visible part grows (from the left, from the bottom, clockwise from the top).
  FillMethod fillMethod = FillMethod::Horizontal;
  /// For Filled: the visible part, 0..1 (the renderer clamps).
  float fillAmount = 1.0f;
};

}  // namespace furrow
