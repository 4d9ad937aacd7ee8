#pragma once
// A text label. Assigning `text` reuses its storage, so per-frame updates of a same-length
// text allocate nothing.

#include <string>

#include "platform/core/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace furrow {

class Text : public Graphic {
 public:
  Text() { color = Color::Bytes(50, 50, 50); }
  explicit Text(std::string initial) : Text() { text = std::move(initial); }

  /// What the label shows, exactly.
  std::string text;
  /// Draw an outline around the glyphs.
  bool outline = false;
  /// Colour of that outline.
  Color outlineColor{0, 0, 0, 0.5f};
  /// Glyph height in reference units.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace furrow
