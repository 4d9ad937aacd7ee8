#pragma once
// Which scenes a program is made of: the game's in furrow; the engine's small test scenes in the
// scenario program the tests build, so that no test code ships in the product.

#include <memory>

namespace furrow {

struct GameData;
class SceneManager;

struct ProgramScenes {
  /// Registers the scenes and the survivors builder with the program's scene manager; the game's
  /// scenes build from the data read at launch.
  void (*registerScenes)(SceneManager&, std::shared_ptr<const GameData>) = nullptr;
  /// Marks the scenario program's scenes; a replay names its scenes and plays only on them.
  bool test = false;

  /// The game's own scenes.
  static ProgramScenes Game();
};

}  // namespace furrow
