#pragma once
// The scene "MainMenu": balance, privacy notice, rating request, the main, about, settings and
// rate-us panels, sound and quality buttons, links, and a tractor on show in front of the barn.

#include <memory>
#include <vector>

#include "platform/scene/scene_manager.h"

namespace furrow {

struct GameData;
class World;

/// The main menu in three slices (stage, menu, loader), one per frame of an async load.
std::vector<SceneManager::Step> MainMenuSceneSteps(std::shared_ptr<const GameData> data);
/// The same with the game's data folder, read now.
std::vector<SceneManager::Step> MainMenuSceneSteps();
/// Builds the whole main menu into the scene being built.
void BuildMainMenuScene(World& world);

}  // namespace furrow
