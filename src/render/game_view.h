#pragma once
// One frame of the game as the player sees it: the 3D scene, then the UI over it. The window
// and the screenshot option both draw through this, so a saved picture is what a window shows.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/scene_target.h"
#include "render/ui_painter.h"

namespace furrow {

class MiniMap;
class World;

class GameView {
 public:
  /// `log` (optional) receives the renderer's notes (unknown meshes, a missing font).
  explicit GameView(std::ostream* log = nullptr) : renderer_(log), ui_(log) {}

  /// Sets up both layers; needs a current GL 3.3 context. False with the reason.
  bool Init(std::string& error);
  /// Draws `world` into the bound framebuffer at `width` x `height` pixels. The quality level
  /// set on the renderer decides whether the scene goes through a multisampled or smaller
  /// framebuffer first; the UI is always drawn at full size.
  void Draw(const World& world, int width, int height);

  Renderer& renderer() { return renderer_; }
  UiPainter& ui() { return ui_; }

 private:
  static void MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, int framebufferHeight);

  Renderer renderer_;
  UiPainter ui_;
  SceneTarget scene_;
};

}  // namespace furrow
