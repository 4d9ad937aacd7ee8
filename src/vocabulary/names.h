#pragma once
// The names that tie the game together: the scenes as the scene manager knows them, and the
// objects of the level scene that the program and the automated player look for. Written once
// here, so a renamed scene or panel cannot leave a stale copy behind.

namespace furrow {

/// The scene set: the splash opens on the main menu; the menus lead to level selection and the
/// garage; level selection starts "Gameplay", where every level is played.
namespace scene {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Garage = "Garage";
inline constexpr const char* Gameplay = "Gameplay";
}  // namespace scene

/// Panels of the level scene, by the name its builder gives them.
namespace object {
/// The instruction panel with its next button.
inline constexpr const char* MissionStartInstructions = "MissionStartInstructions";
/// The petrol-pump panel.
inline constexpr const char* PetrolfullingPanel = "PetrolfullingPanel";
/// The pause panel.
inline constexpr const char* PausePanel = "PausePanel";
/// The level-complete panel.
inline constexpr const char* LevelCompletePanel = "LevelCompletePanel";
}  // namespace object

}  // namespace furrow
