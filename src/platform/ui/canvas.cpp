/*
 * Turns a window size into the scale and rectangle a canvas lays its children out with, and lists
 * the root canvases in draw order. The blended scale comes first, then minimumSize may lower it,
 * counting the reserved strips as lost height. Enabling and disabling keep the per-world list that
 * SortedRoots reads.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/screen_reserve.h"

namespace furrow {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // A zero or negative size would break the division or the logarithm, so the scale falls back to
  // 1.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // For a 2560 x 720 window, a 1280 x 720 reference and match 0.5, the logs are 1 and 0, giving
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::ScaleFactor(Vec2 screen) const {
  float scale = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
  if (minimumSize.x > 0 && screen.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
  if (minimumSize.y > 0 && screen.y > 0) {
    const float room = screen.y - ReservedPixels(screen);
    // When the strips leave no room the height limit is skipped, since it would make the scale
    // zero or negative.
    if (room > 0) scale = std::min(scale, room / minimumSize.y);
  }
  return scale;
}

float Canvas::ReservedPixels(Vec2 screen) const {
  if (!layoutAroundReserve) return 0.0f;
  const ScreenReserve& reserve = ScreenReserve::Of(world());
  // The strips have a scale of their own; using this canvas's ScaleFactor here would recurse,
  // because that calls this method.
  return (reserve.top + reserve.bottom) * ScreenReserve::ScaleFactor(screen);
}

ScreenRect Canvas::ContentRect(Vec2 screen) const {
  const ScreenRect full{0, 0, screen.x, screen.y};
  if (!layoutAroundReserve) return full;
  const ScreenReserve& reserve = ScreenReserve::Of(world());
  if (reserve.top <= 0 && reserve.bottom <= 0) return full;
  const float scale = ScreenReserve::ScaleFactor(screen);
  const float top = std::clamp(reserve.top * scale, 0.0f, screen.y);
  // The bottom strip gets only what the top one left, so the height cannot go negative: in a 100
  // pixel window, strips of 80 and 40 become 80 and 20.
  const float bottom = std::clamp(reserve.bottom * scale, 0.0f, screen.y - top);
  return {0, top, screen.x, screen.y - top - bottom};
}

Vec2 Canvas::CanvasSize(Vec2 screen) const { return screen / ScaleFactor(screen); }

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::SortedRoots(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  // Room for a few more than now, made on the first call: a dialog or an advert opening later
  // adds its canvas without allocating in that frame.
  constexpr size_t kRoom = 16;
  const auto& canvases = world.Local<Enabled>().canvases;
  // With no capacity yet, 3 canvases reserve 16 places and 20 reserve 28.
  if (out.capacity() < canvases.size() || out.capacity() < kRoom) out.reserve(std::max(canvases.size() + kRoom / 2, kRoom));
  for (Canvas* c : canvases)
    if (c->isRootCanvas()) out.push_back(c);
  // Insertion sort: a handful of canvases, stable, and no scratch buffer.
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // The source list is in enabling order, so ties need the serial to keep a re-enabled canvas in
    // its place.
    return a->gameObject()->serial() < b->gameObject()->serial();
  };
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

float Canvas::scaleFactor() const { return ScaleFactor(world().screenSize()); }

// SortedRoots does not test for enabled canvases itself; it relies on this call and OnDisable to
// keep the raw pointers current.
void Canvas::OnEnable() { world().Local<Enabled>().canvases.push_back(this); }

void Canvas::OnDisable() { std::erase(world().Local<Enabled>().canvases, this); }

}  // namespace furrow
