#pragma once
// Writes RGBA pictures as PNG files without a compression library: the image data goes into
// stored (uncompressed) deflate blocks inside a zlib stream, with the CRC and Adler checksums
// the format asks for. Files are larger than compressed ones but any viewer reads them.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace furrow {

class PngWriter {
 public:
  /// Largest payload of one stored deflate block.
  static constexpr size_t kMaxStoredBlock = 65535;

  /// A PNG of `width` x `height` pixels, 8-bit RGBA, rows top first (`rgba` holds
  /// width * height * 4 bytes). Empty when the sizes do not match the data.
  static std::vector<uint8_t> Encode(std::span<const uint8_t> rgba, int width, int height);
  /// Encodes and writes to `path` (through a temporary file, so a failed write leaves no
  /// half picture). False with a message in `error` on failure.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width, int height,
                    std::string& error);

  /// The PNG chunk checksum (CRC-32, polynomial 0xEDB88320) of `data`.
  static uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc = 0);
  /// The zlib checksum of `data`.
  static uint32_t Adler32(std::span<const uint8_t> data);
};

}  // namespace furrow
