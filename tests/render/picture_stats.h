#pragma once
// Figures of a picture's pixels (8-bit RGBA, rows top first) for the tests that check what was
// drawn by regions and colours rather than pixel by pixel.

#include <cstdint>
#include <vector>

namespace furrow::test {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

/// Pixels x0 to x1 - 1 of rows y0 to y1 - 1.
struct Box {
  int x0, y0, x1, y1;
};

/// The mean colour of `box` in a picture `width` pixels wide.
Rgb MeanColour(const std::vector<uint8_t>& rgba, int width, const Box& box);
/// How far two colours are apart, summed over the channels.
double Apart(const Rgb& a, const Rgb& b);
/// How many colours the picture has, each channel taken to 32 levels.
int CoarseColours(const std::vector<uint8_t>& rgba);

}  // namespace furrow::test
