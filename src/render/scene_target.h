#pragma once
// Where the 3D scene is drawn when the quality level asks for multisampling or a lower
// resolution: a framebuffer of the scaled size (multisampled when asked), resolved and scaled up
// into the caller's framebuffer before the UI is drawn over it at full resolution.

#include <string>

#include "render/gl.h"

namespace furrow {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Makes (or keeps) buffers of `width` x `height` with `samples` per pixel (0: none) and binds
  /// them for drawing. False when the driver refuses (the caller then draws directly).
  bool Begin(int width, int height, int samples);
  /// Copies the scene into framebuffer `into`, `intoWidth` x `intoHeight`, filtered when sizes
  /// differ, and binds `into` again.
  void End(GLuint into, int intoWidth, int intoHeight);
  int samples() const { return samples_; }

 private:
  void Release();

  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  // Single-sampled copy a multisampled scene is resolved into before scaling.
  GLuint resolveFbo_ = 0, resolveColour_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  bool ok_ = false;
};

}  // namespace furrow
