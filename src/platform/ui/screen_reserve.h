#pragma once
// Strips along the window's top and bottom edges that an overlay (an ad banner) keeps for
// itself. Canvases that lay out around them place their content in the rest of the window, so
// no control ever sits under the overlay. Heights are in canvas reference units, so a strip
// scales with the window as the overlay's own canvas does.

#include "platform/core/world.h"

namespace furrow {

struct ScreenReserve {
  float top = 0.0f;
  float bottom = 0.0f;

  /// The world's reserve (none until an overlay keeps a strip).
  static ScreenReserve& Of(const World& world) { return world.Local<ScreenReserve>(); }
};

}  // namespace furrow
