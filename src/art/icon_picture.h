#pragma once
// The game's icon: the classic tractor from the art code, drawn in three-quarter view on a
// ploughed field under the sky, in a square with rounded corners. A small software rasterizer
// draws it, so the icon needs no GL and comes out the same on every machine.

#include <cstdint>
#include <vector>

namespace furrow {

class IconPicture {
 public:
  /// RGBA pixels, `size` x `size`, rows top first; outside the rounded corners transparent.
  /// Empty when `size` is below 16.
  static std::vector<uint8_t> Draw(int size);
};

}  // namespace furrow
