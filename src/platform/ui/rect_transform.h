#pragma once
// Where a UI element sits inside its parent's rectangle. Authored in the usual UI convention:
// anchors and pivot are fractions of the parent with (0, 0) the bottom-left corner, and
// anchoredPosition / sizeDelta are in canvas reference units (1280 x 720 space) with y up.
// The computed rectangles are in window pixels (ScreenRect: top-left origin, y down).

#include "platform/core/component.h"
#include "platform/core/vec2.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

class Canvas;

class RectTransform : public Component {
 public:
  /// Lower-left anchor, as a fraction of the parent rectangle.
  Vec2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor; equal to anchorMin for a fixed-size element.
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle (fraction of its own size) that anchoredPosition places.
  Vec2 pivot{0.5f, 0.5f};
  /// Pivot offset from the anchor reference point, in reference units, y up.
  Vec2 anchoredPosition{0, 0};
  /// Size added to the anchors' span, in reference units (the whole size when the anchors meet).
  Vec2 sizeDelta{100, 100};

  /// Fixed size at a point of the parent: anchors and pivot at `anchor`.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Fill the parent completely (anchors 0..1, no offsets).
  void Stretch();

  /// This element's rectangle inside `parent` (window pixels) at canvas scale `scale`.
  ScreenRect RectIn(const ScreenRect& parent, float scale) const;
  /// This element's rectangle in window pixels for a window of `screenSize`, laid out through
  /// every RectTransform above it up to its root canvas (which covers the whole window).
  ScreenRect ScreenRectFor(Vec2 screenSize) const;
  /// The same for the world's screen size.
  ScreenRect screenRect() const;

  /// The outermost canvas above (or on) this object, or nullptr when it is not under a canvas.
  Canvas* rootCanvas() const;
};

}  // namespace furrow
