/*
 * Computes window rectangles on demand by walking up the parents to the outermost canvas and
 * applying each RectTransform on the way back down. Nothing is cached, so a changed anchor or
 * offset counts at the next query. One scale, taken from the root canvas, serves the whole chain.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace furrow {

namespace {

// The rectangle of `o` (which may carry no RectTransform) with everything above it laid out.
ScreenRect LayoutOf(const GameObject& o, const Canvas* root, Vec2 screen, float scale) {
  const ScreenRect full{0, 0, screen.x, screen.y};
  // The root canvas covers the whole window whatever its own RectTransform says; its direct
  // children are laid out in its ContentRect instead.
  if (root && root->gameObject() == &o) return full;
  ScreenRect parent = full;
  if (const GameObject* p = o.parent())
    parent = root && root->gameObject() == p ? root->ContentRect(screen) : LayoutOf(*p, root, screen, scale);
  const RectTransform* rt = o.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's rectangle on unchanged, so plain
  // grouping objects do not disturb the layout.
  return rt ? rt->RectIn(parent, scale) : parent;
}

}  // namespace

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

ScreenRect RectTransform::RectIn(const ScreenRect& parent, float scale) const {
  // Work with y measured up from the parent's bottom edge, then turn it into window rows.
  const float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x * scale;
  const float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y * scale;
  const float pivotX = parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.width +
                       anchoredPosition.x * scale;
  const float pivotUp = (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.height +
                        anchoredPosition.y * scale;
  const float pivotRow = parent.y + parent.height - pivotUp;
  // For example, anchors and pivot (0.5, 0), position (0, 60) and size 720 x 56 in a 1280 x 720
  // parent at scale 1: the pivot lands at x 640, row 660, giving {280, 604, 720, 56}.
  return {pivotX - pivot.x * w, pivotRow - (1.0f - pivot.y) * h, w, h};
}

ScreenRect RectTransform::ScreenRectFor(Vec2 screenSize) const {
  const Canvas* root = rootCanvas();
  const float scale = root ? root->ScaleFactor(screenSize) : Canvas::ScaleFactorFor(screenSize, {1280, 720}, 0.5f);
  return LayoutOf(*gameObject(), root, screenSize, scale);
}

ScreenRect RectTransform::screenRect() const { return ScreenRectFor(world().screenSize()); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas, so with nested canvases the outermost one wins.
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace furrow
