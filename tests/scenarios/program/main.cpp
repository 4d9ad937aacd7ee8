// The scenario program: the furrow program on the engine's small test scenes, so the scenario
// scripts try the script runner, the scene loads, the store and the input on scenes that change
// only when the engine does.

#include "app/program.h"
#include "scenarios/program/test_scenes.h"

int main(int argc, char** argv) {
  const auto scenes = [](furrow::SceneManager& manager, std::shared_ptr<const furrow::GameData>) {
    furrow::RegisterTestScenes(manager);
  };
  return furrow::RunProgram(argc, argv, {scenes, true});
}
