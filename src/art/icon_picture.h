#pragma once
// The game's icon: the classic tractor from the art code, drawn in three-quarter view on a
// ploughed field under the sky, in a square with rounded corners; and, the same way, the
// pictures the ads name (a house ad's icon, the ad-information mark). A small software
// rasterizer draws them, so they need no GL and come out the same on every machine.

#include <cstdint>
#include <string_view>
#include <vector>

namespace furrow {

class IconPicture {
 public:
  /// RGBA pixels, `size` x `size`, rows top first; outside the rounded corners transparent.
  /// Empty when `size` is below 16.
  static std::vector<uint8_t> Draw(int size);
  /// The picture called `name` ("house_icon_tractor", "house_icon_drone", "house_icon_trailer",
  /// "house_icon_garage", "adchoices_logo"), as Draw lays it out. Empty for a name it does not
  /// know or a size below 16.
  static std::vector<uint8_t> DrawNamed(std::string_view name, int size);
  /// Whether DrawNamed draws `name`.
  static bool Knows(std::string_view name);
};

}  // namespace furrow
