#pragma once
// The tractors the garage sells and the levels can be played with (data/tractors.json).

#include <cstddef>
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
  // Bounds of the file's numbers: room around the six shipped tractors, not more.
  /// Tractors in the garage (6 shipped).
  static constexpr size_t kMaxTractors = 64;
  /// Bytes of a name or look.
  static constexpr size_t kMaxNameBytes = 64;
  /// " xp" (the dearest shipped costs 10000).
  static constexpr int kMaxPrice = 1000000;
  /// km/h (shipped 26 to 46).
  static constexpr float kMaxTopSpeedKmh = 200;
  /// Newtons of engine and brake (shipped up to 15500).
  static constexpr float kMaxForce = 200000;
  /// Degrees of the front wheels (shipped 31 to 36).
  static constexpr float kMaxSteerDegrees = 80;
  /// Tyre grip (shipped 1.5 to 2.6).
  static constexpr float kMinGrip = 0.1f, kMaxGrip = 10;
  /// Kilograms (shipped 1800 to 3800).
  static constexpr float kMinMass = 100, kMaxMass = 100000;

  /// Reads and checks the file; throws LevelFileError-like std::runtime_error naming file and field.
  static std::vector<TractorData> Load(const std::filesystem::path& file);
};

}  // namespace furrow
