#pragma once
// One advertisement of our own, shown by the offline ad services in place of a network ad.

#include <string>

#include "platform/core/color.h"

namespace furrow {

struct HouseAd {
  /// Large title line.
  std::string headline;
  /// One or two sentences under the title.
  std::string body;
  /// Who advertises (shown small).
  std::string advertiser;
  /// Text of the action button ("Play now").
  std::string callToAction;
  /// Texture name of the square icon.
  std::string icon;
  /// Background tint of the ad.
  Color colour;
};

}  // namespace furrow
