#pragma once
// Writes RGBA pictures as compressed PNG files through libpng.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace furrow {

class PngWriter {
 public:
  /// A PNG of `width` x `height` pixels, 8-bit RGBA, rows top first (`rgba` holds
  /// width * height * 4 bytes), deflate-compressed with adaptive row filters. Empty when the
  /// sizes do not match the data or libpng refuses it (`error`, when given, says why).
  static std::vector<uint8_t> Encode(std::span<const uint8_t> rgba, int width, int height,
                                     std::string* error = nullptr);
  /// Encodes and writes to `path` (through a temporary file, so a failed write leaves no
  /// half picture). False with a message in `error` on failure.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width, int height,
                    std::string& error);
};

}  // namespace furrow
