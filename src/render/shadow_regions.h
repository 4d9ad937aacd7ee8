#pragma once
// The parts of a cached shadow map that must be drawn again, as a few texel rectangles: a field
// cell that changes dirties the texels its shadow can reach, and a burst of changes nearby
// merges into one rectangle. Past kMaxRects the two that grow least when joined are joined.

#include <array>
#include <cstddef>

namespace furrow {

class ShadowRegions {
 public:
  static constexpr size_t kMaxRects = 4;
  /// Texels [x0, x1) x [y0, y1).
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  };

  /// A map of `side` x `side` texels, all clean.
  void Reset(int side) {
    side_ = side;
    count_ = 0;
  }
  int side() const { return side_; }
  /// Every texel must be drawn.
  void MarkAll() {
    rects_[0] = {0, 0, side_, side_};
    count_ = 1;
  }
  /// The texels within `radius` (NDC units) of `x`, `y` (NDC, -1..1), clipped to the map.
  void MarkCircle(float x, float y, float radius);
  /// A rectangle of texels, clipped to the map.
  void Mark(Rect r);
  /// A rectangle kept apart from those marked while there is room, even where they touch: the
  /// two strips a diagonal shift of the map uncovers would otherwise join into all of it.
  void MarkApart(Rect r);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  const Rect& operator[](size_t i) const { return rects_[i]; }
  void Clear() { count_ = 0; }
  /// The rectangle round every marked one.
  Rect Bounds() const;

 private:
  static Rect Joined(const Rect& a, const Rect& b);
  std::array<Rect, kMaxRects + 1> rects_{};
  size_t count_ = 0;
  int side_ = 0;
};

}  // namespace furrow
