#pragma once
// Reads and checks level files (data/levels/level_NN.json).

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/level_data.h"

namespace furrow {

/// A level file that cannot be used; the message names the file and the field.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelFile {
 public:
  /// Levels whose player brings an SUV and a drone instead of a tractor.
  static bool IsDroneLevel(int index) { return index == 5 || index == 14 || index == 23; }
  /// The cell behaviour a machine kind works; nothing for an unknown kind.
  static std::optional<CellKind> CellFor(const std::string& machineKind);

  /// Parses and checks one file.
  static LevelData Load(const std::filesystem::path& file);
  /// Every level_*.json in the folder, ordered by index; the indexes must run 0, 1, 2, ... without gaps.
  static std::vector<LevelData> LoadAll(const std::filesystem::path& folder);
  /// Checks a parsed level; throws LevelFileError naming the file and field.
  static void Validate(const LevelData& level);
};

}  // namespace furrow
