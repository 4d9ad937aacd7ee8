#pragma once
// The scene "MainMenu": balance, privacy notice, rating request, the main, about, settings and
// rate-us panels, sound and quality buttons, links, and a tractor on show in front of the barn.

#include <vector>

#include "platform/scene/scene_manager.h"

namespace furrow {

class World;

/// The main menu in three slices (stage, menu, loader), one per frame of an async load.
std::vector<SceneManager::Step> MainMenuSceneSteps();
/// Builds the whole main menu into the scene being built.
void BuildMainMenuScene(World& world);

}  // namespace furrow
