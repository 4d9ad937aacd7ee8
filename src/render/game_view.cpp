#include "render/game_view.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/services/mini_map.h"
#include "render/gl.h"

namespace furrow {

bool GameView::Init(std::string& error) {
  if (!renderer_.Init(error)) return false;
  ui_.SetMiniMapPass(&GameView::MiniMapPass, this);
  return ui_.Init(error, FURROW_FONT_PATH);
}

void GameView::Draw(const World& world, int width, int height) {
  const QualitySettings& q = renderer_.quality();
  const int sw = q.ScaledSide(width), sh = q.ScaledSide(height);
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  if ((q.msaaSamples > 0 || sw != width || sh != height) && scene_.Begin(sw, sh, q.msaaSamples)) {
    renderer_.Render(world, sw, sh);
    scene_.End(static_cast<GLuint>(bound), width, height);
  } else {
    renderer_.Render(world, width, height);
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ui_.Paint(world, width, height);
  glDisable(GL_SCISSOR_TEST);
}

void GameView::MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, int framebufferHeight) {
  const GameObject* target = map.target.Get();
  if (!target) return;
  // UI rectangles count from the top, GL's viewport from the bottom.
  const int x = static_cast<int>(std::lround(inner.x)), w = static_cast<int>(std::lround(inner.width));
  const int h = static_cast<int>(std::lround(inner.height));
  const int y = framebufferHeight - static_cast<int>(std::lround(inner.y)) - h;
  static_cast<GameView*>(self)->renderer_.RenderTopDown(target->transform.position(), map.heading(), map.viewSize, x, y, w, h);
}

}  // namespace furrow
