#pragma once
// Reads and checks level files (data/levels/level_NN.json).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "scenes/level_data.h"

namespace furrow {

/// A level file that cannot be used; the message names the file and the field.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelFile {
 public:
  // What a level may hold: room for the levels the game ships and for more of their kind, and no
  // more, so a wrong number is refused with its limit instead of building for minutes.
  /// Level files in the folder (25 shipped).
  static constexpr int kMaxLevels = 1000;
  /// Cells of a field (the largest shipped field is 42 rows by 52 columns).
  static constexpr int kMaxRows = 64, kMaxCols = 64;
  /// Metres of a cell's side (1 in every shipped level).
  static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;
  /// Metres from the world's origin of any position (shipped within 174).
  static constexpr float kMaxCoordinate = 1000.0f;
  /// Degrees either way of any yaw (shipped 0 to 360).
  static constexpr float kMaxYawDegrees = 720.0f;
  /// A prop's scale on each axis (shipped 0.5 to 1.3).
  static constexpr float kMinScale = 0.01f, kMaxScale = 20.0f;
  /// Props in one list (shipped at most 12).
  static constexpr size_t kMaxProps = 64;
  /// Direction arrows or fly-over keys in one list (shipped at most 4).
  static constexpr size_t kMaxWaypoints = 32;
  /// Seconds of a fly-over key (shipped at most 5).
  static constexpr float kMaxFlyoverSeconds = 120.0f;
  /// Texts in one instruction list (shipped at most 3), and bytes of one text (shipped at most 133).
  static constexpr size_t kMaxTexts = 32, kMaxTextBytes = 2000;

  /// Levels whose player brings an SUV and a drone instead of a tractor.
  static bool IsDroneLevel(int index) { return index == 5 || index == 14 || index == 23; }
  /// The cell behaviour a machine kind works; nothing for an unknown kind.
  static std::optional<CellKind> CellFor(const std::string& machineKind);

  /// Parses and checks one file.
  static LevelData Load(const std::filesystem::path& file);
  /// Checks a parsed document; `file` names it in the messages.
  static LevelData Read(const std::string& file, const nlohmann::json& document);
  /// Every level_*.json in the folder, ordered by index; the indexes must run 0, 1, 2, ... without gaps.
  static std::vector<LevelData> LoadAll(const std::filesystem::path& folder);
  /// Checks a parsed level; throws LevelFileError naming the file and field.
  static void Validate(const LevelData& level);
};

}  // namespace furrow
