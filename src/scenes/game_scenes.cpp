#include "scenes/game_scenes.h"

#include "platform/scene/scene_manager.h"

namespace furrow {

// The scene builders are written next to this file; until they register here the program
// reports that the first scene is missing instead of pretending to play it.
void RegisterGameScenes(SceneManager& /*scenes*/) {}

}  // namespace furrow
