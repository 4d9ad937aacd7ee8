#pragma once
// The level-selection screen: locks the levels not unlocked yet, lets the player pick an
// unlocked one and starts it in "Gameplay".

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace furrow {

class MissionsManager : public Behaviour {
 public:
  /// Index of the highest unlocked level, read at start and capped at the number of buttons.
  int32_t TotalUnlockedLevels = 0;
  /// Starts the chosen level; shown once a level is chosen.
  Ref<GameObject> NextBtn;
  /// The level buttons in level order; each carries a ButtonScript.
  std::vector<Ref<GameObject>> Levels;
  /// Tint of a locked level's image and label.
  Color LockedColor{0.45f, 0.45f, 0.45f, 1.0f};
  /// Tint of an unlocked level's image and label.
  Color UnlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Tint of the chosen level's label.
  Color SelectedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  /// Applies the lock state and the finished marks to every level button.
  void CheckLevels();
  /// Level `index` has been completed at least once (its saved mark, or below the frontier).
  bool IsFinished(int index) const;
  /// Chooses level `index` (each level button passes its own index).
  void SelectLevel(int32_t index);
  /// Interstitial, then "Gameplay".
  void Next();
  /// Interstitial, then "MainMenu" (the main menu, not the garage).
  void BackToGarage();
  /// Has no effect: no advertisement, no reward.
  void WatchVideo();
  /// Does nothing.
  void GoToGameplay();

  void Start() override;
};

}  // namespace furrow
