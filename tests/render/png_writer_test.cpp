/*
 * Checks the PNG writer by decoding its output with libpng and comparing the pixels byte for byte.
 * Generated pixels go through PngWriter::Encode in memory or PngWriter::Write on disk, then come
 * back through test::DecodePng or test::ReadPng. The failure cases expect an empty result or a
 * false return, and look at the message and at what is left on disk.
 */
#if FURROW_TEST_RENDER
#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

#include "render/png_reader.h"

namespace furrow {
namespace {

std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  // Channels step by 7 and pixels by 41, modulo 256: the first pixel is 0, 7, 14, 21 and the
  // second 41, 48, 55, 62. Swapped channels or a lost alpha therefore show up.
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + i / 4 * 13) & 0xff);
  return px;
}

struct SizeCase {
  int w, h;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SizeCase.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.w << " x " << c.h; }

class PngRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngRoundTrip, DecodesBackToThePixels) {
  const SizeCase c = GetParam();
  const std::vector<uint8_t> px = Pattern(c.w, c.h);
  const test::DecodedPng d = test::DecodePng(PngWriter::Encode(px, c.w, c.h));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, c.w);
  EXPECT_EQ(d.height, c.h);
  EXPECT_EQ(d.rgba, px);
}

// 1 pixel; a tall thin one; an odd size; a frame-sized picture.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{1, 13108}, SizeCase{7, 5}, SizeCase{320, 180}));

// A screen's worth of sky and ground: compressed far below its raw size, and the same pixels
// come back (transparency included).
TEST(PngWriter, CompressesAScreenAndKeepsItsPixels) {
  const int w = 1280, h = 720;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      const bool sky = y < h / 2;
      p[0] = static_cast<uint8_t>(sky ? 120 + y / 8 : 90 + (x / 40 % 2) * 30);
      p[1] = static_cast<uint8_t>(sky ? 180 + y / 10 : 60);
      p[2] = static_cast<uint8_t>(sky ? 235 : 40);
      // The four transparent columns keep their colour, so an encoder that blanked pixels of zero
      // alpha would fail the comparison.
      p[3] = static_cast<uint8_t>(x < 4 ? 0 : 255);
    }
  const std::vector<uint8_t> png = PngWriter::Encode(px, w, h);
  // The limit is 3,686,400 / 50 = 73,728 bytes.
  EXPECT_LT(png.size(), px.size() / 50) << png.size() << " bytes";
  const test::DecodedPng d = test::DecodePng(png);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.rgba, px);
}

TEST(PngWriter, RefusesDataThatDoesNotMatchTheSize) {
  const std::vector<uint8_t> px = Pattern(4, 4);
  EXPECT_TRUE(PngWriter::Encode(px, 5, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(px, 0, 0).empty());
  // The product of -4 and -4 is 16, which matches the pixel count, so only a check of the sign can
  // refuse this.
  EXPECT_TRUE(PngWriter::Encode(px, -4, -4).empty());
  std::string error;
  EXPECT_TRUE(PngWriter::Encode(px, 2, 2, &error).empty());
  EXPECT_NE(error.find("2 x 2"), std::string::npos) << error;
}

TEST(PngWriter, WritesAFileAndReportsAnUnwritablePlace) {
  const auto dir = std::filesystem::temp_directory_path() / ("furrow_png_" + std::to_string(::getpid()));
  // The process id keeps test runs going at the same time out of each other's folder.
  std::filesystem::remove_all(dir);
  const std::vector<uint8_t> px = Pattern(8, 3);
  std::string error;
  // The folder "sub" does not exist yet, so Write has to create it.
  ASSERT_TRUE(PngWriter::Write(dir / "sub" / "shot.png", px, 8, 3, error)) << error;
  const test::DecodedPng d = test::ReadPng(dir / "sub" / "shot.png");
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.rgba, px);
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "shot.png.part"));

  // A folder where the file should go: the write fails with a message and leaves the folder.
  std::filesystem::create_directories(dir / "taken.png");
  EXPECT_FALSE(PngWriter::Write(dir / "taken.png", px, 8, 3, error));
  EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.png.part"));

  // A pipe (as a device would) stays what it is: the picture is not renamed over it.
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  EXPECT_FALSE(PngWriter::Write(dir / "pipe.png", px, 8, 3, error));
  EXPECT_NE(error.find("pipe.png: it is not a regular file"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::status(dir / "pipe.png").type(), std::filesystem::file_type::fifo);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow
#endif
