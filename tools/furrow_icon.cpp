// Draws the game's icon into a PNG file: furrow_icon <file.png> [size] [picture]. The build runs
// it so that an install carries the picture; naming a picture (house_icon_drone, ...) draws that
// one instead, to look at the ads' art.
#include <cstdlib>
#include <iostream>
#include <string>

#include "art/icon_picture.h"
#include "render/png_writer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: furrow_icon <file.png> [size] [picture]\n";
    return 2;
  }
  const int size = argc >= 3 ? std::atoi(argv[2]) : 256;
  if (argc == 4 && !furrow::IconPicture::Knows(argv[3])) {
    std::cerr << "furrow_icon: no picture named '" << argv[3] << "'\n";
    return 2;
  }
  const std::vector<uint8_t> rgba =
      argc == 4 ? furrow::IconPicture::DrawNamed(argv[3], size) : furrow::IconPicture::Draw(size);
  std::string error;
  if (rgba.empty() || !furrow::PngWriter::Write(argv[1], rgba, size, size, error)) {
    std::cerr << "furrow_icon: " << (rgba.empty() ? "size must be 16 or more" : error) << "\n";
    return 1;
  }
  return 0;
}
