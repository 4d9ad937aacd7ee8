#include "render/scene_target.h"

#include "render/gl_texture.h"
#include "render/render_shaders.h"

namespace furrow {

namespace {

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
// A plain copy: with a swizzle or a constant alpha here llvmpipe 22 swaps red and blue in whole
// tiles of the picture.
void main() { fragColor = texture(uScene, vUv); }
)";

// Edges smoothed after the fact, where a software rasterizer would pay for every sample. The
// pixel and its four neighbours are read whole and unfiltered, the cheapest reads there are (on
// llvmpipe a filtered read costs two of these and a gather of one channel nearly as much), and
// as constant offsets from the pixel's own texel, which the texture's clamp holds to the picture:
// cheaper there than reads at coordinates worked out and clamped in the shader. The second
// differences of their luma say whether the edge runs across or along, and the pixel is
// blended towards the neighbour across it by how far the pixel stands out of its neighbours'
// mean. Pixels whose neighbourhood is nearly one shade keep their own colour. (A branch that
// skipped the blend would save nothing: a software rasterizer runs both sides of it.)
constexpr const char* kSmoothFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec4 m = texture(uScene, vUv);
  vec4 n = textureOffset(uScene, vUv, ivec2(0, 1));
  vec4 s = textureOffset(uScene, vUv, ivec2(0, -1));
  vec4 e = textureOffset(uScene, vUv, ivec2(1, 0));
  vec4 w = textureOffset(uScene, vUv, ivec2(-1, 0));
  float lM = Luma(m), lN = Luma(n), lS = Luma(s), lE = Luma(e), lW = Luma(w);
  float lo = min(min(min(lN, lE), min(lW, lS)), lM);
  float hi = max(max(max(lN, lE), max(lW, lS)), lM);
  float range = hi - lo;
  // An edge along the rows bends the luma most from north to south.
  bool alongRows = abs(lN + lS - 2.0 * lM) >= abs(lW + lE - 2.0 * lM);
  float a = alongRows ? lN : lE, b = alongRows ? lS : lW;
  vec4 across = alongRows ? (abs(a - lM) >= abs(b - lM) ? n : s) : (abs(a - lM) >= abs(b - lM) ? e : w);
  float standOut = clamp(abs((lN + lS + lE + lW) * 0.25 - lM) / max(range, 1e-4), 0.0, 1.0);
  standOut = standOut * standOut * (3.0 - 2.0 * standOut);
  float amount = range < max(0.05, hi * 0.125) ? 0.0 : standOut * standOut;
  fragColor = vec4(mix(m.rgb, across.rgb, amount), m.a);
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
  const std::string vertex = shaders::ScreenVertex(0.0f);
  if (!shader_.Build("scene picture", vertex.c_str(), kFragment, error)) return false;
  shader_.Use();
  glUniform1i(shader_.Uniform("uScene"), 0);
  if (!smoothShader_.Build("smoothed scene picture", vertex.c_str(), kSmoothFragment, error)) return false;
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
  // Float depth: llvmpipe tests it as it stands, where 24-bit depth is converted and masked for
  // every fragment (the same picture; a depth-tested fragment costs about 4 % less).
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT32F, width_, height_);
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
  // The smoothing reads whole texels at its offsets, so only a change of size filters.
  const GLint filter = same ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  if (smooth_) smoothShader_.Use();
  else shader_.Use();
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, shaders::kScreenRectangle.first, shaders::kScreenRectangle.count);
  glBindVertexArray(0);
}

}  // namespace furrow
