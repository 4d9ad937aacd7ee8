#pragma once
// Reads back the PNGs our writer makes (stored deflate blocks, filter 0, 8-bit RGBA), checking
// every checksum on the way, so tests can look at saved pictures pixel by pixel.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/png_writer.h"

namespace furrow::test {

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  int storedBlocks = 0;
  /// Empty when the file read back cleanly.
  std::string error;
};

inline uint32_t BE32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline DecodedPng DecodeStoredPng(const std::vector<uint8_t>& png) {
  DecodedPng out;
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 8 || std::memcmp(png.data(), kSig, 8) != 0) return out.error = "no PNG signature", out;
  std::vector<uint8_t> z;
  bool sawEnd = false;
  for (size_t at = 8; at < png.size();) {
    if (at + 12 > png.size()) return out.error = "truncated chunk", out;
    const uint32_t len = BE32(&png[at]);
    if (at + 12 + len > png.size()) return out.error = "chunk runs past the end", out;
    const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    const uint8_t* data = &png[at + 8];
    if (PngWriter::Crc32({&png[at + 4], len + 4}) != BE32(data + len)) return out.error = "bad CRC on " + type, out;
    if (type == "IHDR") {
      out.width = static_cast<int>(BE32(data));
      out.height = static_cast<int>(BE32(data + 4));
      if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return out.error = "not 8-bit RGBA", out;
    } else if (type == "IDAT") {
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      sawEnd = true;
    }
    at += 12 + len;
  }
  if (!sawEnd) return out.error = "no IEND", out;
  if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0 || (z[0] & 0x0f) != 8) return out.error = "bad zlib header", out;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return out.error = "truncated deflate block", out;
    last = z[p] & 1;
    if ((z[p] >> 1) != 0) return out.error = "not a stored block", out;
    const unsigned n = z[p + 1] | z[p + 2] << 8, nn = z[p + 3] | z[p + 4] << 8;
    if ((n ^ 0xffffu) != nn) return out.error = "block length check fails", out;
    p += 5;
    if (p + n > z.size()) return out.error = "block runs past the stream", out;
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p), z.begin() + static_cast<std::ptrdiff_t>(p + n));
    p += n;
    ++out.storedBlocks;
  }
  if (p + 4 != z.size() || BE32(&z[p]) != PngWriter::Adler32(raw)) return out.error = "bad Adler-32", out;
  const size_t stride = static_cast<size_t>(out.width) * 4;
  if (raw.size() != (stride + 1) * static_cast<size_t>(out.height)) return out.error = "wrong amount of image data", out;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row = &raw[(stride + 1) * static_cast<size_t>(y)];
    if (row[0] != 0) return out.error = "unexpected filter type", out;
    out.rgba.insert(out.rgba.end(), row + 1, row + 1 + stride);
  }
  return out;
}

inline DecodedPng ReadStoredPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DecodedPng d;
    d.error = "cannot read " + path.string();
    return d;
  }
  return DecodeStoredPng(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace furrow::test
