#pragma once
// The scene "LevelSelection": one button per level with its number and name (locked, tinted and
// padlocked by the unlock index, a medal once finished), the next button, the level's card with
// the objective panel that types the chosen level's description, and the loader.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_manager.h"

namespace furrow {

struct GameData;
class World;

/// Level selection in three slices (background, level buttons from data/levels, loader), one
/// per frame of an async load.
std::vector<SceneManager::Step> LevelSelectionSceneSteps(std::shared_ptr<const GameData> data);
/// The same with the game's data folder, read now.
std::vector<SceneManager::Step> LevelSelectionSceneSteps();
/// Builds level selection with a button per level of data/levels; throws LevelFileError naming
/// the file and field when a level file is unusable (the current scene then stays).
void BuildLevelSelectionScene(World& world);
/// What a level button and the level's card show of one level.
struct LevelEntry {
  std::string name;
  std::string description;
};

/// The same with the levels given, in level order.
void BuildLevelSelection(World& world, const std::vector<LevelEntry>& levels);
/// The same with only the levels' descriptions (no names).
void BuildLevelSelection(World& world, const std::vector<std::string>& descriptions);

}  // namespace furrow
