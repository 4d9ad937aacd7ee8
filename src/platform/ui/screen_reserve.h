#pragma once
// Strips along the window's top and bottom edges that an overlay (an ad banner) keeps for
// itself. Canvases that lay out around them place their content in the rest of the window, so
// no control ever sits under the overlay. Heights are in the reference units of a canvas with
// the default scale rule (1280 x 720, blended half and half), the overlay's own, so a strip is
// as tall as the overlay at every window size whatever the scale of the canvas laid around it.

#include "platform/core/vec2.h"
#include "platform/core/world.h"

namespace furrow {

struct ScreenReserve {
  float top = 0.0f;
  float bottom = 0.0f;

  /// The world's reserve (none until an overlay keeps a strip).
  static ScreenReserve& Of(const World& world) { return world.Local<ScreenReserve>(); }
  /// Pixels per unit of the heights for a window of `screen` pixels.
  static float ScaleFactor(Vec2 screen);
};

}  // namespace furrow
