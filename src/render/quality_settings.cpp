#include "render/quality_settings.h"

#include <algorithm>
#include <cmath>

namespace furrow {

QualitySettings QualitySettings::ForLevel(int level) {
  // shadow map, samples, draw distance, resolution scale
  static constexpr QualitySettings kTable[kLevels] = {
      {0, 0, 120.0f, 0.6f},     {0, 0, 160.0f, 0.75f},    {1024, 2, 220.0f, 1.0f},
      {1024, 2, 300.0f, 1.0f},  {2048, 4, 400.0f, 1.0f},  {2048, 4, 500.0f, 1.0f},
  };
  return kTable[std::clamp(level, 0, kLevels - 1)];
}

int QualitySettings::ScaledSide(int side) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * resolutionScale)));
}

}  // namespace furrow
