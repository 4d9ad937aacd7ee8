// Draws the game's icon into a PNG file: furrow_icon <file.png> [size]. The build runs it so
// that an install carries the picture.
#include <cstdlib>
#include <iostream>
#include <string>

#include "art/icon_picture.h"
#include "render/png_writer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: furrow_icon <file.png> [size]\n";
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  const std::vector<uint8_t> rgba = furrow::IconPicture::Draw(size);
  std::string error;
  if (rgba.empty() || !furrow::PngWriter::Write(argv[1], rgba, size, size, error)) {
    std::cerr << "furrow_icon: " << (rgba.empty() ? "size must be 16 or more" : error) << "\n";
    return 1;
  }
  return 0;
}
