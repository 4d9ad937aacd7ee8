#include "render/offscreen_target.h"

#include <algorithm>

#include "render/gl_texture.h"

namespace furrow {

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &colour_);
}

bool OffscreenTarget::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made";
    return false;
  }
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  // Stored blue first, as a window's own buffer is: a software rasterizer has its fast paths
  // for that order, so a saved frame costs what a shown one does.
  colour_ = NewTexture2D(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, width, height, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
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
