#include "render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace furrow {

std::vector<uint8_t> PngWriter::Encode(std::span<const uint8_t> rgba, int width, int height, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::vector<uint8_t>{};
  };
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return fail("cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " picture from " +
                std::to_string(rgba.size()) + " bytes");
  // libpng's simplified writer: no setjmp here, errors come back in the image's message.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = static_cast<png_int_32>(width) * 4;
  png_alloc_size_t size = 0;
  // The first call only measures; the second writes into a buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr))
    return fail(std::string("libpng: ") + image.message);
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), stride, nullptr))
    return fail(std::string("libpng: ") + image.message);
  png.resize(size);
  return png;
}

bool PngWriter::Write(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width, int height,
                      std::string& error) {
  const std::vector<uint8_t> png = Encode(rgba, width, height, &error);
  if (png.empty()) return false;
  std::error_code ec;
  // The picture is renamed into place, which would put a file where a device or a pipe was
  // (--screenshot /dev/null run as root): only a file, or nothing yet, is replaced.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "cannot write the picture to " + path.string() + ": it is " +
            (std::filesystem::is_directory(status) ? "a folder" : "not a regular file (a device, a pipe or a socket)");
    return false;
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temp.string() + ": " + std::strerror(errno);
      return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
      error = "cannot write " + temp.string() + ": " + std::strerror(errno);
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot move the picture to " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace furrow
