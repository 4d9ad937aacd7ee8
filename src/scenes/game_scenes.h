#pragma once
// The game's scenes ("Splash", "MainMenu", "LevelSelection", "Garage", "Gameplay") and the
// objects that survive loads, registered with the scene manager the program made.

namespace furrow {

class SceneManager;

/// The scene a run starts at when nothing else is asked for.
inline constexpr const char* kFirstSceneName = "Splash";

/// Registers every scene of the game and the survivors builder with `scenes`.
void RegisterGameScenes(SceneManager& scenes);

}  // namespace furrow
