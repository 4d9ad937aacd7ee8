#pragma once
// The hidden window whose OpenGL context a drawing suite draws in, with an offscreen target of
// its size to draw into and read back. A suite opens it once; without a display or an OpenGL 3.3
// context it stays closed, and the suite's tests skip with the reason.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_window.h"
#include "render/offscreen_target.h"

namespace furrow::test {

class GlTestWindow {
 public:
  GlTestWindow() = default;
  ~GlTestWindow() { Close(); }
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  /// Opens a hidden `width` x `height` window, makes its context current and the target; false
  /// and closed, with the reason in error(), when either fails.
  bool Open(int width, int height);
  /// The target, then the window and its context. What a suite made in the context goes first.
  void Close();
  bool isOpen() const { return target_ != nullptr; }

  GlWindow& window() const { return *window_; }
  OffscreenTarget& target() const { return *target_; }
  /// Binds the target with the scissor off and fills it with one colour.
  void Clear(float r, float g, float b) const;
  /// The pixels of the framebuffer bound for reading (the target, once drawn into), the target's
  /// size, as RGBA rows top first; reuses `out`'s storage.
  void Read(std::vector<uint8_t>& out) const;
  std::vector<uint8_t> Pixels() const;

  /// Why it did not open; a suite's own set-up in the context puts its reason here too.
  std::string& error() { return error_; }
  /// What a test gives when it skips for want of the context.
  std::string skipReason() const { return "no OpenGL 3.3 context (run under Xvfb or a display): " + error_; }

 private:
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<OffscreenTarget> target_;
  std::string error_;
};

}  // namespace furrow::test
