/*
 * Draws a frame in two layers, the 3D scene and then the UI, and can time each one. Draw renders
 * the scene into its own target at the quality's scaled size, copies it into the framebuffer that
 * was bound on entry, then paints the UI over it at full size. While painting, the UI can call
 * back into MiniMapPass, which uses the same renderer for the map's picture, so the map's time
 * falls inside the UI's. Init has to succeed first, as it sets up the layers and registers that
 * callback.
 */
#include "render/game_view.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/mini_map.h"
#include "render/gl.h"
#include "render/gl_driver.h"

namespace furrow {

namespace {

using LayerClock = std::chrono::steady_clock;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall and processor time of a layer: both from the last lap to the moment the driver has done
// everything asked of it.
struct Lapper {
  LayerClock::time_point wall;
  double cpu = 0;
  void Start() {
    // Drains work queued earlier, which would otherwise be charged to the first layer.
    glFinish();
    wall = LayerClock::now();
    cpu = ProcessCpuMs();
  }
  void Lap(double& wallMs, double& cpuMs) {
    glFinish();
    const LayerClock::time_point now = LayerClock::now();
    const double c = ProcessCpuMs();
    // Adds to the total instead of replacing it, so the caller zeroes the totals for each frame.
    wallMs += std::chrono::duration<double, std::milli>(now - wall).count();
    cpuMs += c - cpu;
    wall = now;
    cpu = c;
  }
};

}  // namespace

bool GameView::Init(std::string& error) {
  if (!renderer_.Init(error) || !scene_.Init(error)) return false;
  // The painter keeps this object's address for the callback, so the view must stay where it is in
  // memory.
  ui_.SetMiniMapPass(&GameView::MiniMapPass, this);
  const GLubyte* name = glGetString(GL_RENDERER);
  software_ = name && IsSoftwareRasterizer(reinterpret_cast<const char*>(name));
  return ui_.Init(error, FURROW_FONT_PATH);
}

void GameView::Draw(const World& world, int width, int height) {
  const QualitySettings& q = renderer_.quality();
  const int sw = q.ScaledSide(width), sh = q.ScaledSide(height);
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  times_ = cpuTimes_ = {};
  Lapper lap;
  if (measured_) lap.Start();
  // The scene always has its own target: the window has no depth buffer.
  const bool smooth = software_ && q.msaaSamples > 0;
  // With a 4-sample quality on a software driver, Begin gets 0 samples and smoothing on; on other
  // drivers it gets 4 and smoothing off.
  if (scene_.Begin(sw, sh, smooth ? 0 : q.msaaSamples, smooth)) {
    renderer_.Render(world, sw, sh);
    if (measured_) lap.Lap(times_.scene, cpuTimes_.scene);
    scene_.End(static_cast<GLuint>(bound), width, height);
    if (measured_) lap.Lap(times_.upscale, cpuTimes_.upscale);
  } else {
    // Without a scene target the scene goes straight into the caller's framebuffer at full size,
    // and the upscale time stays zero.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    renderer_.Render(world, width, height);
    if (measured_) lap.Lap(times_.scene, cpuTimes_.scene);
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ui_.Paint(world, width, height);
  glDisable(GL_SCISSOR_TEST);
  if (measured_) {
    lap.Lap(times_.ui, cpuTimes_.ui);
    // The UI lap also covered the map's: 5 ms with 2 ms of map inside leaves 3 ms for the rest.
    times_.ui -= times_.map;
    cpuTimes_.ui -= cpuTimes_.map;
  }
}

bool GameView::MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, UiPainter::MapImage& out) {
  const GameObject* target = map.target.Get();
  if (!target) return false;
  auto& view = *static_cast<GameView*>(self);
  const int w = static_cast<int>(std::lround(inner.width)), h = static_cast<int>(std::lround(inner.height));
  const MiniMapPicture::Subject subject{target->world().id(), map.gameObject()->serial(), target->serial()};
  Lapper lap;
  if (view.measured_) lap.Start();
  const bool shown = view.map_.Update(view.renderer_, subject, target->transform.position(), map.heading(), map.viewSize, w, h, out.uv);
  if (view.measured_) lap.Lap(view.times_.map, view.cpuTimes_.map);
  if (!shown) return false;
  out.texture = view.map_.texture();
  return true;
}

}  // namespace furrow
