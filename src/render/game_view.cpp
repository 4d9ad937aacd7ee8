#include "render/game_view.h"

#include "render/gl.h"

namespace furrow {

bool GameView::Init(std::string& error) {
  if (!renderer_.Init(error)) return false;
  return ui_.Init(error, FURROW_FONT_PATH);
}

void GameView::Draw(const World& world, int width, int height) {
  renderer_.Render(world, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ui_.Paint(world, width, height);
}

}  // namespace furrow
