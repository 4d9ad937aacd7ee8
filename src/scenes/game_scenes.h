#pragma once
// The game's scenes ("Splash", "MainMenu", "LevelSelection", "Garage", "Gameplay") and the
// objects that survive loads, registered with the scene manager the program made.

#include <memory>

#include "vocabulary/names.h"

namespace furrow {

struct GameData;
class SceneManager;

/// The scene a run starts at when nothing else is asked for.
inline constexpr const char* kFirstSceneName = scene::Splash;

/// Registers every scene of the game and the survivors builder with `scenes`; the scenes build
/// from `data` and read no file.
void RegisterGameScenes(SceneManager& scenes, std::shared_ptr<const GameData> data);
/// The same with the game's data folder, read now.
void RegisterGameScenes(SceneManager& scenes);

}  // namespace furrow
