#pragma once
// The least room, in reference units, that the game's screens are laid out in (their canvases'
// Canvas::minimumSize). The overlays the engine builds by itself, the toast and the full-screen
// adverts, take it too: on a window too narrow or too short for it they shrink with the screens,
// so a toast keeps to its strip under the screen's buttons and an advert's texts stay on the
// window. None is set until the game sets one.

#include "platform/core/vec2.h"
#include "platform/core/world.h"

namespace furrow {

struct LayoutMinimum {
  Vec2 size{0, 0};

  /// The world's minimum.
  static LayoutMinimum& Of(const World& world) { return world.Local<LayoutMinimum>(); }
};

}  // namespace furrow
