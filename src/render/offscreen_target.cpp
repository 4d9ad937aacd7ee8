#include "render/offscreen_target.h"

#include <algorithm>

namespace furrow {

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
}

bool OffscreenTarget::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made";
    return false;
  }
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete";
    return false;
  }
  return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::ReadPixels(int width, int height, std::vector<uint8_t>& out) {
  const size_t stride = static_cast<size_t>(width) * 4;
  out.resize(stride * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(stride * y),
                     out.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)),
                     out.begin() + static_cast<std::ptrdiff_t>(stride * (height - 1 - y)));
  // The UI blends into the alpha channel too; a saved frame is opaque.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

}  // namespace furrow
