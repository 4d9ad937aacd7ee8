#if FURROW_TEST_RENDER
#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include <unistd.h>

#include "render/png_reader.h"

namespace furrow {
namespace {

std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + i / 4 * 13) & 0xff);
  return px;
}

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(PngChecksums, MatchKnownValues) {
  EXPECT_EQ(PngWriter::Crc32(Bytes("IEND")), 0xAE426082u);  // every PNG ends with these bytes
  EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(PngWriter::Adler32({}), 1u);
  // Long input: the running sums must be reduced before they overflow.
  std::vector<uint8_t> ff(100000, 0xff);
  uint32_t a = 1, b = 0;
  for (uint8_t v : ff) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(PngWriter::Adler32(ff), (b << 16) | a);
}

struct SizeCase {
  int w, h;
  int blocks;  // stored blocks the image data needs
};

class PngRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngRoundTrip, DecodesBackToThePixels) {
  const SizeCase c = GetParam();
  const std::vector<uint8_t> px = Pattern(c.w, c.h);
  const test::DecodedPng d = test::DecodeStoredPng(PngWriter::Encode(px, c.w, c.h));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, c.w);
  EXPECT_EQ(d.height, c.h);
  EXPECT_EQ(d.storedBlocks, c.blocks);
  EXPECT_EQ(d.rgba, px);
}

// 1 pixel; a raw stream of exactly one full block (13107 rows of 1 px: 13107 * 5 = 65535);
// one byte more; a frame-sized picture.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(SizeCase{1, 1, 1}, SizeCase{1, 13107, 1}, SizeCase{1, 13108, 2},
                                           SizeCase{320, 180, 4}));

TEST(PngWriter, RefusesDataThatDoesNotMatchTheSize) {
  const std::vector<uint8_t> px = Pattern(4, 4);
  EXPECT_TRUE(PngWriter::Encode(px, 5, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(px, 0, 0).empty());
  EXPECT_TRUE(PngWriter::Encode(px, -4, -4).empty());
}

TEST(PngWriter, WritesAFileAndReportsAnUnwritablePlace) {
  const auto dir = std::filesystem::temp_directory_path() / ("furrow_png_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::vector<uint8_t> px = Pattern(8, 3);
  std::string error;
  ASSERT_TRUE(PngWriter::Write(dir / "sub" / "shot.png", px, 8, 3, error)) << error;
  const test::DecodedPng d = test::ReadStoredPng(dir / "sub" / "shot.png");
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.rgba, px);
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "shot.png.part"));

  // A folder where the file should go: the write fails with a message and leaves the folder.
  std::filesystem::create_directories(dir / "taken.png");
  EXPECT_FALSE(PngWriter::Write(dir / "taken.png", px, 8, 3, error));
  EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow
#endif
