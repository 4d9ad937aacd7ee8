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
  renderer_.Render(world, width, height);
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
