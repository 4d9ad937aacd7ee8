#pragma once
// Where the 3D scene is drawn when the quality level asks for multisampling, edge smoothing or
// a lower resolution: a framebuffer of the scaled size (multisampled when asked), resolved into a
// texture and drawn over the caller's framebuffer as a screen-filling rectangle before the UI
// goes over it at full resolution. On a software rasterizer that rectangle costs far less than
// a scaling framebuffer blit.

#include <string>

#include "render/gl.h"
#include "render/gl_shader.h"

namespace furrow {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Builds the program that draws the scene texture; needs a current GL 3.3 context.
  bool Init(std::string& error);
  /// Makes (or keeps) buffers of `width` x `height` with `samples` per pixel (0: none) and binds
  /// them for drawing; without the samples when the driver refuses them. False when the driver
  /// refuses a plain target too (the caller then draws directly). `smoothEdges`: End smooths the
  /// picture's edges with a filter instead (asked with no samples, on a software rasterizer).
  bool Begin(int width, int height, int samples, bool smoothEdges = false);
  /// Draws the scene into framebuffer `into`, `intoWidth` x `intoHeight`, filtered when sizes
  /// differ, and leaves `into` bound.
  void End(GLuint into, int intoWidth, int intoHeight);
  int samples() const { return samples_; }
  /// The last Begin asked for the edge filter.
  bool smoothsEdges() const { return smooth_; }

 private:
  void Release();
  bool Make(int samples);

  GlShader shader_, smoothShader_;
  GLuint emptyVao_ = 0;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  // The picture as a texture: the drawing target itself, or the copy a multisampled scene is
  // resolved into.
  GLuint resolveFbo_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  bool ok_ = false;
  bool smooth_ = false;
};

}  // namespace furrow
