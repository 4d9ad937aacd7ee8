#pragma once
// Builds one level's content from its data file: the level script with its six lists and points,
// the per-level holders, the hitching, unhitching, getting-in and parking points, the field with
// one trigger cell per square metre, the field introduction fly-over, the petrol pump, the
// delivery point, the drone level's SUV and drones, the direction markers and the scenery.
// The Gameplay scene's LevelsManager creates it at the origin.
//
// The point the guide arrow first aims at is LevelScript's ConnectorTrigger in every level, so a
// transport level's delivery point and a drone level's launch pad are that object (named
// "ConnectorTrigger", hidden until the player gets in).

#include <memory>

#include "platform/core/prefab.h"
#include "scenes/level_data.h"

namespace furrow {

class GameObject;

class LevelContentBuilder {
 public:
  /// A template that builds `level` when instantiated (nothing is built before that).
  static Prefab PrefabFor(std::shared_ptr<const LevelData> level);
  /// Fills `root` with the content of `level`; also hands the field to the running
  /// GameplayManager (its `Field`), since the scene itself has no field of its own.
  static void Build(GameObject& root, const LevelData& level);
  /// Name of the content's root for level `index` ("Level_07").
  static std::string RootName(int index);
};

}  // namespace furrow
