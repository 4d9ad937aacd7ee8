#pragma once
// The tractors the garage sells and the levels can be played with (data/tractors.json).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace furrow {

struct TractorData {
  std::string name;
  int price = 0;
  Color colour;
  std::string look;  // body style for the models: compact, classic, heavy, modern
  // The garage's four stat bars, 0..1.
  float Speed = 0, Acceleration = 0, Handle = 0, Grip = 0;
  // How it drives.
  float topSpeedKmh = 30, engineForce = 6000, brakeForce = 180, maxSteerDegrees = 34, grip = 1.7, mass = 2000;
};

class TractorCatalog {
 public:
  /// Reads and checks the file; throws LevelFileError-like std::runtime_error naming file and field.
  static std::vector<TractorData> Load(const std::filesystem::path& file);
};

}  // namespace furrow
