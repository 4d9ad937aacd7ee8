/*
 * Boils raw pixel bytes down to a few numbers that tests can compare with a tolerance.
 */
#include "render/picture_stats.h"

#include <cmath>
#include <cstddef>

namespace furrow::test {

Rgb MeanColour(const std::vector<uint8_t>& rgba, int width, const Box& box) {
  Rgb m;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      m.r += p[0], m.g += p[1], m.b += p[2];
    }
  // The box must hold at least one pixel, as its area is the divisor.
  const double n = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
  return {m.r / n, m.g / n, m.b / n};
}

double Apart(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

int CoarseColours(const std::vector<uint8_t>& rgba) {
  std::vector<bool> seen(1 << 15);
  int n = 0;
  for (size_t i = 0; i + 2 < rgba.size(); i += 4) {
    // The top five bits of each channel: 255, 128, 7 becomes 31, 16, 0, key 32256. Alpha is
    // ignored.
    const int key = (rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | rgba[i + 2] >> 3;
    if (!seen[key]) seen[key] = true, ++n;
  }
  return n;
}

}  // namespace furrow::test
