#include "render/game_view.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/mini_map.h"
#include "render/gl.h"

namespace furrow {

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
  // The scene always has its own target: the window has no depth buffer.
  if (scene_.Begin(sw, sh, q.msaaSamples)) {
    renderer_.Render(world, sw, sh);
    scene_.End(static_cast<GLuint>(bound), width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    renderer_.Render(world, width, height);
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ui_.Paint(world, width, height);
  glDisable(GL_SCISSOR_TEST);
}

bool GameView::MiniMapPass(void* self, const MiniMap& map, const ScreenRect& inner, UiPainter::MapImage& out) {
  const GameObject* target = map.target.Get();
  if (!target) return false;
  auto& view = *static_cast<GameView*>(self);
  const int w = static_cast<int>(std::lround(inner.width)), h = static_cast<int>(std::lround(inner.height));
  const MiniMapPicture::Subject subject{target->world().id(), map.gameObject()->serial(), target->serial()};
  if (!view.map_.Update(view.renderer_, subject, target->transform.position(), map.heading(), map.viewSize, w, h, out.uv))
    return false;
  out.texture = view.map_.texture();
  return true;
}

}  // namespace furrow
