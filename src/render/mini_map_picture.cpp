#include "render/mini_map_picture.h"

#include <algorithm>
#include <cmath>

#include "render/gl_texture.h"
#include "render/renderer.h"

namespace furrow {

MiniMapPicture::~MiniMapPicture() { Release(); }

void MiniMapPicture::Release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
  glDeleteRenderbuffers(1, &depth_);
  fbo_ = texture_ = depth_ = 0;
  side_ = 0;
  ok_ = false;
}

bool MiniMapPicture::MakeTarget(int side) {
  Release();
  side_ = side;
  // Red first on purpose: the UI draws it like its font atlas. Stored blue first, llvmpipe 22 draws
  // the tinted, blended quad by a faster path that leaves whole tiles of it out.
  texture_ = NewTexture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, side, side, GL_LINEAR);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  return ok_;
}

bool MiniMapPicture::Update(Renderer& renderer, const Subject& subject, const Vec3& centre, float headingDeg, float metresAcross, int width,
                            int height, Vec2 (&uv)[4]) {
  if (width <= 0 || height <= 0 || metresAcross <= 0) return false;
  const float perMetre = static_cast<float>(width) / metresAcross;
  const float halfW = metresAcross * 0.5f, halfH = halfW * static_cast<float>(height) / static_cast<float>(width);
  // Wide enough for the map turned any way, plus the room the object may move in.
  const float margin = metresAcross * kMarginShare;
  const float extent = 2.0f * (std::sqrt(halfW * halfW + halfH * halfH) + margin);
  const int side = std::clamp(static_cast<int>(std::ceil(extent * perMetre)), 16, kMaxSide);

  const bool resized = side != side_ || !ok_;
  const bool moved = std::abs(centre.x - drawnCentre_.x) > margin || std::abs(centre.z - drawnCentre_.z) > margin;
  if (resized || moved || metresAcross != drawnFor_ || !(subject == drawnOf_) || ++framesShown_ >= kRedrawEvery) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (resized && !MakeTarget(side)) {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
      return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Opaque throughout (RenderTopDown keeps it so), so the UI does not show the panel through
    // see-through meshes.
    renderer.RenderTopDown(centre, 0.0f, extent, 0, 0, side_, side_);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    drawnCentre_ = centre;
    drawnExtent_ = extent;
    drawnFor_ = metresAcross;
    drawnOf_ = subject;
    framesShown_ = 0;
    ++redraws_;
  }

  // Each corner of the map's rectangle in metres on the ground (right, up as the map shows
  // them), turned to the heading, then placed on the north-up texture.
  const float a = headingDeg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  static constexpr float kCorner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int i = 0; i < 4; ++i) {
    const float right = kCorner[i][0] * halfW, up = kCorner[i][1] * halfH;
    const float x = centre.x - drawnCentre_.x + right * c + up * s;
    const float z = centre.z - drawnCentre_.z - right * s + up * c;
    uv[i] = {0.5f + x / drawnExtent_, 0.5f + z / drawnExtent_};
  }
  return true;
}

}  // namespace furrow
