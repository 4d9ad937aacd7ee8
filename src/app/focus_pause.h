#pragma once
// Pauses a level when the window loses focus, the way the player would: by pressing Esc, when
// the control Esc would press now is the level's pause button. So a loading panel, the
// level-complete panel or a menu over the level (each of which takes Esc for itself) keeps it
// from pausing, as does a panel that holds play up or a clock already stopped. The press goes in
// through the InputSystem like any key, so a recording of the run replays the pause too.

#include <string_view>

namespace furrow {

class Button;
class World;

class FocusPause {
 public:
  /// The scene whose levels pause.
  static constexpr std::string_view kGameplayScene = "Gameplay";
  /// The operation of the level's pause button.
  static constexpr std::string_view kPauseOperation = "Pause";

  /// What the decision looks at.
  struct State {
    bool inGameplay = false;
    bool pausePanelUp = false;
    /// Another panel (level complete, petrol pump, instructions) is up or game time stands still.
    bool playFrozen = false;
    /// The topmost reachable back control is the pause button.
    bool pauseButtonReady = false;
  };

  /// True when losing focus in `s` should pause.
  static bool ShouldPause(const State& s);
  /// Reads the state of `world`, whose active scene is `sceneName`.
  static State Read(World& world, std::string_view sceneName);
  /// On focus lost: when ShouldPause says so, taps Esc into the world's InputSystem (the key
  /// bindings press the pause button with it next frame); true when it did.
  static bool OnFocusLost(World& world, std::string_view sceneName);

 private:
  // The pause button when it is what the back key would press now, else null.
  static Button* ReachablePause(World& world);
};

}  // namespace furrow
