#pragma once
// One frame of the game as the player sees it: the 3D scene, then the UI over it. The window
// and the screenshot option both draw through this, so a saved picture is what a window shows.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "render/mini_map_picture.h"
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
  /// Draws `world` into the bound framebuffer at `width` x `height` pixels (it needs no depth
  /// buffer). The scene goes through a framebuffer of its own, multisampled and sized as the
  /// renderer's quality level asks; the UI is always drawn at full size.
  void Draw(const World& world, int width, int height);

  /// Where a measured frame's time went, milliseconds: the 3D scene, its copy (and scaling) into
  /// the frame, the mini map's picture and the rest of the UI. Only a measured frame has them.
  struct LayerTimes {
    double scene = 0, upscale = 0, map = 0, ui = 0;
  };
  /// Measuring waits for the GL driver to finish after every layer (glFinish), so each figure is
  /// that layer's own work; it costs the overlap a normal frame has. Off by default.
  void SetMeasured(bool on) { measured_ = on; }
  const LayerTimes& layerTimes() const { return times_; }
  /// The same split in processor time of the whole program (the driver's threads included): on
  /// a busy machine it says more about the work than the wall clock does.
  const LayerTimes& layerCpuTimes() const { return cpuTimes_; }

  /// Whether the driver rasterizes in software; Init reads it from the driver. There the quality
  /// levels' multisampling is replaced by an edge-smoothing filter over the finished scene.
  bool softwareRasterizer() const { return software_; }
  void SetSoftwareRasterizer(bool on) { software_ = on; }
  /// The scene's samples per pixel and edge filter of the last frame drawn.
  int sceneSamples() const { return scene_.samples(); }
  bool sceneSmoothed() const { return scene_.smoothsEdges(); }

  Renderer& renderer() { return renderer_; }
  UiPainter& ui() { return ui_; }
  const MiniMapPicture& miniMap() const { return map_; }

 private:
  static bool MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, UiPainter::MapImage& out);

  Renderer renderer_;
  UiPainter ui_;
  SceneTarget scene_;
  MiniMapPicture map_;
  bool measured_ = false;
  bool software_ = false;
  LayerTimes times_, cpuTimes_;
};

}  // namespace furrow
