/*
 * Ties each scene name to the code that builds it and hands one shared set of loaded game data to
 * the four scenes after the splash, which is built without it.
 */
#include "scenes/game_scenes.h"

#include "platform/scene/scene_manager.h"
#include "scenes/game_data.h"
#include "scenes/garage_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/survivors_scene.h"
#include "vocabulary/names.h"

namespace furrow {

// One line per scene; each builder lives in the file named after its scene.
void RegisterGameScenes(SceneManager& scenes, std::shared_ptr<const GameData> data) {
  scenes.SetSurvivorsBuilder(BuildSurvivors);
  scenes.RegisterScene(kSplashSceneName, BuildSplashScene);
  scenes.RegisterScene(scene::MainMenu, MainMenuSceneSteps(data));
  scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps(data));
  scenes.RegisterScene(scene::LevelSelection, LevelSelectionSceneSteps(data));
  scenes.RegisterScene(scene::Garage, GarageSceneSteps(data));
}

// The load finishes before the first registration, so an unusable data file throws while the
// manager is still untouched.
void RegisterGameScenes(SceneManager& scenes) { RegisterGameScenes(scenes, GameData::LoadShipped()); }

}  // namespace furrow
