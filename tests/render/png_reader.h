#pragma once
// Reads back the PNGs the game writes, through libpng, so tests can look at saved pictures
// pixel by pixel (8-bit RGBA, rows top first).

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace furrow::test {

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  /// Empty when the file read back cleanly.
  std::string error;
};

inline DecodedPng DecodePng(const std::vector<uint8_t>& png) {
  DecodedPng out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return out.error = image.message, out;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    out.error = image.message;
    png_image_free(&image);
  }
  return out;
}

inline DecodedPng ReadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DecodedPng d;
    d.error = "cannot read " + path.string();
    return d;
  }
  return DecodePng(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace furrow::test
