#include "scenes/game_scenes.h"

#include "platform/scene/scene_manager.h"
#include "scenes/garage_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/survivors_scene.h"

namespace furrow {

// One line per scene; each builder lives in the file named after its scene.
void RegisterGameScenes(SceneManager& scenes) {
  scenes.SetSurvivorsBuilder(BuildSurvivors);
  scenes.RegisterScene(kSplashSceneName, BuildSplashScene);
  scenes.RegisterScene("MainMenu", MainMenuSceneSteps());
  scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps());
  scenes.RegisterScene("LevelSelection", LevelSelectionSceneSteps());
  scenes.RegisterScene("Garage", GarageSceneSteps());
}

}  // namespace furrow
