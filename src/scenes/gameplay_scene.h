#pragma once
// The scene "Gameplay", where every level is played: the ground and the farmyard, the gameplay
// manager with the whole level interface (instruction panel, farmer and driving controls,
// petrol, pause and level-complete panels, balance texts, progress bar), the walking farmer and
// the cameras, the guide arrows, the sound registry, the scene loader, and the levels manager
// with one content template per file in data/levels (each built only when it is chosen).

#include <filesystem>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene_manager.h"

namespace furrow {

class GameplayScene {
 public:
  /// The scene's name.
  static constexpr const char* kName = "Gameplay";
  /// Where the tractor is created and where the way back ends: the farmyard, facing +z.
  static constexpr Vec3 kTractorStart{0, 0, 0};
  /// Where the farmer stands when the level begins, a few steps from the tractor.
  static constexpr Vec3 kFarmerStart{-5, 0, -3};

  /// The scene's building steps (one slice per frame of an async load), reading the levels from
  /// `levelsFolder` and the tractors from `tractorsFile`. A damaged file stops the build with a
  /// message naming it, so the scene that was running stays.
  static std::vector<SceneManager::Step> Steps(std::filesystem::path levelsFolder, std::filesystem::path tractorsFile);
  /// The same with the game's own data folder.
  static std::vector<SceneManager::Step> Steps();
};

}  // namespace furrow
