#include "render/quality_settings.h"

#include <algorithm>
#include <cmath>

namespace furrow {

QualitySettings QualitySettings::ForLevel(int level) {
  // shadow map, samples, draw distance, resolution scale, simple cells, tops alone from, whole to,
  // middle stand-ins to
  static constexpr QualitySettings kTable[kLevels] = {
      {0, 0, 120.0f, 0.5f, true, 14.0f, 0.0f, 0.0f},          {0, 0, 160.0f, 0.6f, true, 22.0f, 0.0f, 0.0f},
      {1024, 2, 220.0f, 1.0f, true, 40.0f, 0.0f, 0.0f},       {1024, 2, 300.0f, 1.0f, false, 120.0f, 12.0f, 24.0f},
      {2048, 4, 400.0f, 1.0f, false, 120.0f, 12.0f, 24.0f},   {2048, 4, 500.0f, 1.0f, false, 120.0f, 12.0f, 24.0f},
  };
  return kTable[std::clamp(level, 0, kLevels - 1)];
}

namespace {

// cell mesh, middle stand-in (the cell itself where every face shows a few metres off), simple
// stand-in, seen from far or above
constexpr std::string_view kStandIns[][4] = {
    {"cell_earth", "cell_earth", "cell_earth_low", "cell_earth_low"},
    {"cell_ploughed", "cell_ploughed", "cell_ploughed_low", "cell_ploughed_low"},
    {"seedling", "seedling", "seedling_low", "seedling_low"},
    {"plant", "plant", "plant_low", "plant_far"},
    {"wheat", "wheat_mid", "wheat_low", "wheat_far"},
    {"stubble", "stubble_mid", "stubble_low", "stubble_low"},
};

}  // namespace

bool QualitySettings::IsStandIn(std::string_view id) {
  for (const auto& s : kStandIns)
    if (s[0] != id && (s[1] == id || s[2] == id || s[3] == id)) return true;
  return false;
}

std::string_view QualitySettings::MeshAt(std::string_view id, MeshDetail detail) {
  if (detail == MeshDetail::Full) return id;
  for (const auto& s : kStandIns)
    if (s[0] == id) return s[static_cast<int>(detail)];
  return id;
}

int QualitySettings::ScaledSide(int side) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * resolutionScale)));
}

}  // namespace furrow
