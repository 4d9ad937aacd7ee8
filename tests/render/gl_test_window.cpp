/*
 * Opens the hidden window first, because the target's buffers need its context, and releases the
 * two in reverse. Clear, Read and Pixels use the target unchecked, so they need a successful Open
 * before them.
 */
#if FURROW_TEST_RENDER
#include "render/gl_test_window.h"

#include "render/gl.h"

namespace furrow::test {

bool GlTestWindow::Open(int width, int height) {
  window_ = std::make_unique<GlWindow>();
  GlWindow::Options o;
  o.hidden = true;
  o.width = width;
  o.height = height;
  o.vsync = false;
  if (!window_->Open(o, error_)) {
    window_.reset();
    return false;
  }
  // Made only in a context: its buffers go with it.
  target_ = std::make_unique<OffscreenTarget>();
  if (!target_->Create(width, height, error_)) {
    // Close leaves error_ alone, so the target's reason outlives the window.
    Close();
    return false;
  }
  return true;
}

void GlTestWindow::Close() {
  target_.reset();
  window_.reset();
}

void GlTestWindow::Clear(float r, float g, float b) const {
  target_->Bind();
  // glClear obeys the scissor box; one left on by earlier drawing would leave old pixels outside
  // it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlTestWindow::Read(std::vector<uint8_t>& out) const { OffscreenTarget::ReadPixels(target_->width(), target_->height(), out); }

std::vector<uint8_t> GlTestWindow::Pixels() const {
  std::vector<uint8_t> pixels;
  Read(pixels);
  return pixels;
}

}  // namespace furrow::test
#endif
