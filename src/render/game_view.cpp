#include "render/game_view.h"

#include <chrono>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/mini_map.h"
#include "render/gl.h"

namespace furrow {

namespace {

using LayerClock = std::chrono::steady_clock;

// Milliseconds since `since` once the driver has done everything asked of it, and restarts `since`.
double Lap(LayerClock::time_point& since) {
  glFinish();
  const LayerClock::time_point now = LayerClock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - since).count();
  since = now;
  return ms;
}

}  // namespace

bool GameView::Init(std::string& error) {
  if (!renderer_.Init(error) || !scene_.Init(error)) return false;
  ui_.SetMiniMapPass(&GameView::MiniMapPass, this);
  return ui_.Init(error, FURROW_FONT_PATH);
}

void GameView::Draw(const World& world, int width, int height) {
  const QualitySettings& q = renderer_.quality();
  const int sw = q.ScaledSide(width), sh = q.ScaledSide(height);
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  times_ = {};
  LayerClock::time_point lap = measured_ ? (glFinish(), LayerClock::now()) : LayerClock::time_point{};
  // The scene always has its own target: the window has no depth buffer.
  if (scene_.Begin(sw, sh, q.msaaSamples)) {
    renderer_.Render(world, sw, sh);
    if (measured_) times_.scene = Lap(lap);
    scene_.End(static_cast<GLuint>(bound), width, height);
    if (measured_) times_.upscale = Lap(lap);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    renderer_.Render(world, width, height);
    if (measured_) times_.scene = Lap(lap);
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ui_.Paint(world, width, height);
  glDisable(GL_SCISSOR_TEST);
  if (measured_) times_.ui = Lap(lap) - times_.map;
}

bool GameView::MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, UiPainter::MapImage& out) {
  const GameObject* target = map.target.Get();
  if (!target) return false;
  auto& view = *static_cast<GameView*>(self);
  const int w = static_cast<int>(std::lround(inner.width)), h = static_cast<int>(std::lround(inner.height));
  const MiniMapPicture::Subject subject{target->world().id(), map.gameObject()->serial(), target->serial()};
  LayerClock::time_point lap = view.measured_ ? (glFinish(), LayerClock::now()) : LayerClock::time_point{};
  const bool shown = view.map_.Update(view.renderer_, subject, target->transform.position(), map.heading(), map.viewSize, w, h, out.uv);
  if (view.measured_) view.times_.map += Lap(lap);
  if (!shown) return false;
  out.texture = view.map_.texture();
  return true;
}

}  // namespace furrow
