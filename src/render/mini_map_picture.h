#pragma once
// The mini map's view of the world, kept in a texture: drawn from above with north up, around
// the followed object and a little wider than the map shows, again every few frames (cells change
// while they are worked) and at once when the object nears its edge or the map changes size.
// Every frame the UI shows the part under the map, turned to the heading and shifted to where
// the object is now, so the map moves smoothly while the world under it is drawn a few times a
// second instead of every frame.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/vec2.h"
#include "render/gl.h"

namespace furrow {

class Renderer;

class MiniMapPicture {
 public:
  /// Frames a picture is shown before it is drawn again: ten times a second at 60 frames, often
  /// enough for worked cells to show at once on a map of a few pixels a metre. A redraw is the
  /// whole map area's world (on a software rasterizer about 2 ms; the field's tiles are drawn as
  /// their cells' tops joined into rectangles, CellTiles::kTopDown).
  static constexpr int kRedrawEvery = 6;
  /// How far (a share of the metres across the map) the object may move before a redraw.
  static constexpr float kMarginShare = 0.15f;
  /// Largest side of the texture, pixels.
  static constexpr int kMaxSide = 2048;

  /// What a map shows: its world, the map's object and the object it follows (creation serials).
  /// A picture of something else is never shown, not even for a frame.
  struct Subject {
    uint64_t world = 0, map = 0, target = 0;
    bool operator==(const Subject&) const = default;
  };

  MiniMapPicture() = default;
  ~MiniMapPicture();
  MiniMapPicture(const MiniMapPicture&) = delete;
  MiniMapPicture& operator=(const MiniMapPicture&) = delete;

  /// Brings the picture of `subject` up to date for a map `metresAcross` wide over `width` x `height` pixels,
  /// centred on `centre` and turned so that a heading of `headingDeg` points up, and works out
  /// where the map's corners fall on the texture: `uv` gets top-left, top-right, bottom-right,
  /// bottom-left of the map's rectangle, as (u, v) with v up. Draws through `renderer` (what its last Render gathered) when due; the framebuffer
  /// bound before is bound again. False when there is nothing to show (no size, or the driver
  /// refused the texture).
  bool Update(Renderer& renderer, const Subject& subject, const Vec3& centre, float headingDeg, float metresAcross, int width, int height,
              Vec2 (&uv)[4]);

  GLuint texture() const { return texture_; }
  /// Times the world has been drawn into the texture.
  long redraws() const { return redraws_; }
  /// Side of the texture, pixels (0 before the first picture).
  int side() const { return side_; }

 private:
  bool MakeTarget(int side);
  void Release();

  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  int side_ = 0;
  bool ok_ = false;
  // What the texture shows: the ground point at its middle and the metres across it.
  Vec3 drawnCentre_{};
  float drawnExtent_ = 0.0f;
  float drawnFor_ = 0.0f;  // the map's metres across it was drawn for
  Subject drawnOf_;
  int framesShown_ = 0;
  long redraws_ = 0;
};

}  // namespace furrow
