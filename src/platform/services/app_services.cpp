/*
 * Clamps a quality index before looking up its name: -1 gives "Very Low", 9 gives "Ultra".
 */
#include "platform/services/app_services.h"

#include <algorithm>

namespace furrow {

AppServices::~AppServices() = default;

std::string_view AppServices::QualityName(int index) {
  return kQualityNames[static_cast<size_t>(std::clamp(index, 0, kQualityLevelCount - 1))];
}

}  // namespace furrow
