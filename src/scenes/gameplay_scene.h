#pragma once
// The scene "Gameplay", where every level is played: the ground and the farmyard, the gameplay
// manager with the whole level interface (instruction panel, farmer and driving controls,
// petrol, pause and level-complete panels, balance texts, progress bar), the walking farmer and
// the cameras, the guide arrows, the sound registry, the scene loader, and the levels manager
// with one content template per file in data/levels (each built only when it is chosen).

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene_manager.h"
#include "vocabulary/names.h"

namespace furrow {

struct GameData;

class GameplayScene {
 public:
  /// The scene's name.
  static constexpr const char* kName = scene::Gameplay;
  /// Where the tractor is created and where the way back ends: the farmyard, facing +z.
  static constexpr Vec3 kTractorStart{0, 0, 0};
  /// Where the farmer stands when the level begins, a few steps from the tractor.
  static constexpr Vec3 kFarmerStart{-5, 0, -3};

  /// The scene's building steps (one slice per frame of an async load), with the levels and
  /// tractors of `data`, checked when it was read: the build reads no file.
  static std::vector<SceneManager::Step> Steps(std::shared_ptr<const GameData> data);
  /// The same with the game's own data folder, read now.
  static std::vector<SceneManager::Step> Steps();
};

}  // namespace furrow
