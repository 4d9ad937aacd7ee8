#pragma once
// A framebuffer in GPU memory of a fixed size, for frames that are saved rather than shown. Like
// the window it holds colour alone: the scene brings its own depth (SceneTarget), and a software
// rasterizer copies pictures into a target without depth by a much faster path.

#include <cstdint>
#include <string>
#include <vector>

#include "render/gl.h"

namespace furrow {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Makes the buffers; false with the reason when the driver refuses.
  bool Create(int width, int height, std::string& error);
  /// Draw into it from now on.
  void Bind() const;
  int width() const { return width_; }
  int height() const { return height_; }

  /// The pixels of the framebuffer bound for reading, `width` x `height`, as RGBA rows top first
  /// (GL keeps them bottom first). Reuses `out`'s storage.
  static void ReadPixels(int width, int height, std::vector<uint8_t>& out);

 private:
  GLuint fbo_ = 0, colour_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace furrow
