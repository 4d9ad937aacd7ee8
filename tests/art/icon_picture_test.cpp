/*
 * Draws icons in memory and judges them by their pixels: buffer length, alpha at corners and
 * edges, and counts of pixels that pass a colour test. One helper turns a coordinate into a pixel,
 * and the tests share no other state. Named pictures are also compared with each other and with
 * the plain icon.
 */
#include "art/icon_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace furrow {
namespace {

struct Pixel {
  uint8_t r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int size, int x, int y) {
  // Rows are stored one after another with four bytes to a pixel, so in a 16 wide picture (2, 1)
  // starts at byte (16 + 2) * 4 = 72. Nothing checks the range here; x and y must lie in
  // 0..size-1.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(IconPicture, IsASquareWithRoundedTransparentCorners) {
  for (int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> rgba = IconPicture::Draw(size);
    // Stops the test on a wrong length, since the reads below would run past a shorter buffer.
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size) * size * 4);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(At(rgba, size, x, y).a, 0) << x << "," << y;
    for (auto [x, y] : {std::pair{size / 2, 0}, {0, size / 2}, {size / 2, size / 2}, {size / 2, size - 1}})
      EXPECT_EQ(At(rgba, size, x, y).a, 255) << x << "," << y;
  }
}

TEST(IconPicture, ShowsTheRedTractorOverSkyAndField) {
  const int size = 256;
  const std::vector<uint8_t> rgba = IconPicture::Draw(size);
  int red = 0, sky = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Pixel p = At(rgba, size, x, y);
      // Each comparison adds 0 or 1. The doubling is done in int, so it can't wrap at 255, and a
      // black pixel fails because 0 > 0 is false.
      red += p.r > 2 * p.g && p.r > 2 * p.b;
      sky += p.b > p.r && p.b > 200;
    }
  }
  // The tractor's paint covers a good part of the picture, the sky another.
  EXPECT_GT(red, size * size / 20);
  EXPECT_GT(sky, size * size / 10);
  // The sky is at the top, the earth (brown, more red than blue) at the bottom.
  const Pixel top = At(rgba, size, size / 2, 8), bottom = At(rgba, size, 8, size - 40);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(bottom.r, bottom.b);
}

// The ads' pictures: each its own, with the rounded (or round) transparent corners, and not the
// blank white square an unknown picture would leave.
TEST(IconPicture, DrawsEveryPictureTheAdsName) {
  const int size = 64;
  const char* const names[] = {"house_icon_tractor", "house_icon_drone", "house_icon_trailer", "house_icon_garage",
                               "adchoices_logo"};
  std::vector<std::vector<uint8_t>> drawn;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IconPicture::Knows(name));
    const std::vector<uint8_t> rgba = IconPicture::DrawNamed(name, size);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size) * size * 4);
    EXPECT_EQ(At(rgba, size, 0, 0).a, 0);
    EXPECT_EQ(At(rgba, size, size - 1, size - 1).a, 0);
    int white = 0, opaque = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Pixel p = At(rgba, size, x, y);
        opaque += p.a == 255;
        white += p.a == 255 && p.r > 240 && p.g > 240 && p.b > 240;
      }
    EXPECT_GT(opaque, size * size / 2);
    // Measured against the opaque pixels, so transparent corners don't loosen the limit.
    EXPECT_LT(white, opaque / 3);
    for (const auto& other : drawn) EXPECT_NE(rgba, other) << "a picture of its own";
    drawn.push_back(rgba);
  }
  EXPECT_EQ(IconPicture::DrawNamed("house_icon_tractor", size), IconPicture::Draw(size)) << "the game's own icon";
  EXPECT_FALSE(IconPicture::Knows("house_icon_unknown"));
  EXPECT_TRUE(IconPicture::DrawNamed("house_icon_unknown", size).empty());
  // A known name still yields nothing below the smallest size; 15 fails where 16 draws.
  EXPECT_TRUE(IconPicture::DrawNamed("house_icon_drone", 15).empty());
}

TEST(IconPicture, TooSmallASizeDrawsNothing) {
  EXPECT_TRUE(IconPicture::Draw(15).empty());
  EXPECT_TRUE(IconPicture::Draw(0).empty());
  EXPECT_TRUE(IconPicture::Draw(-4).empty());
}

}  // namespace
}  // namespace furrow
