/*
 * Keeps at most kMaxRects texel rectangles between calls, clipped to the side that Reset must set
 * first. A circle becomes a box and goes through Mark, which grows a rectangle it meets or adds a
 * new one, joining a pair when the list overflows. MarkApart skips the growing while a slot is
 * free.
 */
#include "render/shadow_regions.h"

#include <algorithm>
#include <cmath>

namespace furrow {

ShadowRegions::Rect ShadowRegions::Joined(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void ShadowRegions::MarkCircle(float x, float y, float radius) {
  // NDC -1..1 maps to 0..side_: with side 8, x 0 and radius 0.5 give 2 - 1 and 6 + 1, so texels
  // [1, 7).
  const float half = static_cast<float>(side_) * 0.5f;
  // A texel more all round: the filtered lookup reads the neighbours too.
  const auto lo = [&](float v) { return static_cast<int>(std::floor((v - radius + 1.0f) * half)) - 1; };
  const auto hi = [&](float v) { return static_cast<int>(std::ceil((v + radius + 1.0f) * half)) + 1; };
  Mark({lo(x), lo(y), hi(x), hi(y)});
}

void ShadowRegions::Mark(Rect r) {
  r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, side_), std::min(r.y1, side_)};
  if (r.empty()) return;
  // Inside or touching one already marked: that one grows.
  for (size_t i = 0; i < count_; ++i) {
    const Rect& m = rects_[i];
    // Ends are exclusive, so equal edges mean touching without a gap.
    if (r.x0 <= m.x1 && r.x1 >= m.x0 && r.y0 <= m.y1 && r.y1 >= m.y0) {
      rects_[i] = Joined(m, r);
      return;
    }
  }
  rects_[count_++] = r;
  if (count_ <= kMaxRects) return;
  size_t bestA = 0, bestB = 1;
  long bestGrowth = -1;
  for (size_t a = 0; a < count_; ++a)
    for (size_t b = a + 1; b < count_; ++b) {
      const long growth = Joined(rects_[a], rects_[b]).area() - rects_[a].area() - rects_[b].area();
      if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
    }
  rects_[bestA] = Joined(rects_[bestA], rects_[bestB]);
  // bestB is above bestA, so the last rectangle moved here never overwrites the union.
  rects_[bestB] = rects_[--count_];
}

void ShadowRegions::MarkApart(Rect r) {
  r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, side_), std::min(r.y1, side_)};
  if (r.empty()) return;
  if (count_ < kMaxRects) rects_[count_++] = r;
  else Mark(r);
}

ShadowRegions::Rect ShadowRegions::Bounds() const {
  Rect b;
  for (size_t i = 0; i < count_; ++i) b = Joined(b, rects_[i]);
  return b;
}

}  // namespace furrow
