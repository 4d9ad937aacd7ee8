#pragma once
// Pauses a level when the window loses focus, the way the player would: by clicking the pause
// button. Only while a level runs, its pause panel is not up already, and nothing else has play
// frozen (a panel that stops the game has its own way back, which a pause must not cover).

#include <string_view>

namespace furrow {

class World;

class FocusPause {
 public:
  /// The scene whose levels pause.
  static constexpr std::string_view kGameplayScene = "Gameplay";

  /// What the decision looks at.
  struct State {
    bool inGameplay = false;
    bool pausePanelUp = false;
    /// Another panel (level complete, petrol pump, instructions) is up or game time stands still.
    bool playFrozen = false;
    /// The pause button is there to be clicked.
    bool pauseButtonReady = false;
  };

  /// True when losing focus in `s` should pause.
  static bool ShouldPause(const State& s);
  /// Reads the state of `world`, whose active scene is `sceneName`.
  static State Read(const World& world, std::string_view sceneName);
  /// On focus lost: clicks the pause button when ShouldPause says so; true when it did.
  static bool OnFocusLost(World& world, std::string_view sceneName);
};

}  // namespace furrow
