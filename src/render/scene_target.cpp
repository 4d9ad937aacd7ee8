#include "render/scene_target.h"

#include "render/gl_texture.h"

namespace furrow {

namespace {

constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
// A plain copy: with a swizzle or a constant alpha here llvmpipe 22 swaps red and blue in whole
// tiles of the picture.
void main() { fragColor = texture(uScene, vUv); }
)";

// Edges smoothed after the fact, where a software rasterizer would pay for every sample: the
// luma of the four diagonal neighbours gives the edge's direction and two filtered taps along
// it, a sixth of the way out each side, blend the pixel. Pixels whose neighbourhood is nearly
// one shade are copied as they are. (Two more taps further out, kept only while they stay in
// the neighbourhood's luma range, cost a fifth more of the pass for a difference hard to see.
// A branch that skips the taps saves nothing on a software rasterizer, which runs both sides.)
constexpr const char* kSmoothFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The five fixed taps read whole texels, unfiltered: the cheapest reads there are.
  ivec2 t = ivec2(vUv / uTexel);
  vec4 m = texelFetch(uScene, t, 0);
  float lNW = Luma(texelFetch(uScene, t + ivec2(-1, 1), 0).rgb);
  float lNE = Luma(texelFetch(uScene, t + ivec2(1, 1), 0).rgb);
  float lSW = Luma(texelFetch(uScene, t + ivec2(-1, -1), 0).rgb);
  float lSE = Luma(texelFetch(uScene, t + ivec2(1, -1), 0).rgb);
  float lM = Luma(m.rgb);
  float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 a = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
  // Nearly one shade round the pixel: left as it is.
  vec3 c = hi - lo < max(0.05, hi * 0.125) ? m.rgb : a;
  fragColor = vec4(c, m.a);
}
)";

// The picture drawn into directly is stored blue first, as the window's buffer is: the copy into
// the window then takes a software rasterizer's fast path. The one a multisampled scene is
// resolved into has exactly the samples' format, as a resolving blit requires.
GLuint MakeTexture(int width, int height, bool resolved) {
  return resolved ? NewTexture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR)
                  : NewTexture2D(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
}

}  // namespace

SceneTarget::~SceneTarget() {
  Release();
  glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneTarget::Init(std::string& error) {
  if (!shader_.Build("scene picture", kVertex, kFragment, error)) return false;
  shader_.Use();
  glUniform1i(shader_.Uniform("uScene"), 0);
  if (!smoothShader_.Build("smoothed scene picture", kVertex, kSmoothFragment, error)) return false;
  smoothShader_.Use();
  glUniform1i(smoothShader_.Uniform("uScene"), 0);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SceneTarget::Release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
  fbo_ = resolveFbo_ = colour_ = depth_ = texture_ = 0;
  ok_ = false;
}

bool SceneTarget::Begin(int width, int height, int samples, bool smoothEdges) {
  smooth_ = smoothEdges;
  if (width != width_ || height != height_ || samples != samples_) {
    width_ = width;
    height_ = height;
    samples_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int n = samples > maxSamples ? maxSamples : samples;
    // A driver that refuses the samples gets a plain target rather than no scene.
    if (!Make(n) && n > 0) Make(0);
  }
  if (!ok_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool SceneTarget::Make(int samples) {
  Release();
  texture_ = MakeTexture(width_, height_, samples > 0);
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (samples > 0) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok_ && samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  return ok_;
}

void SceneTarget::End(GLuint into, int intoWidth, int intoHeight) {
  if (resolveFbo_) {
    // Samples are averaged at the same size first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  glViewport(0, 0, intoWidth, intoHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  const bool same = width_ == intoWidth && height_ == intoHeight;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The smoothing reads between texels, so it always filters.
  const GLint filter = same && !smooth_ ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  if (smooth_) {
    smoothShader_.Use();
    glUniform2f(smoothShader_.Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  } else {
    shader_.Use();
  }
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace furrow
