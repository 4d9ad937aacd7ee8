#pragma once
// The automated player's way through the menus, with the same hands as in the levels: past the
// splash, the privacy notice and the rating request (or out of the garage), PLAY on the main
// menu, the level's button and PLAY on the level selection, the loading panel, into the level; and from a level's
// completion panel on: NEXT to choose another level, or HOME at the end of the run.

#include <string>

#include "app/autoplay_screen.h"
#include "platform/core/ref.h"

namespace furrow {

class AutoplayHands;
class GameObject;
class World;

class AutoplayMenuRoute {
 public:
  enum class Status {
    OnTheWay,    // still going; call again next frame
    LevelReady,  // the level aimed at is running: its player takes over
    Home,        // back on the main menu after the last level
  };

  /// Acts through `hands` (not owned).
  explicit AutoplayMenuRoute(AutoplayHands& hands) : hands_(hands) {}

  /// Heads for `level` (an index), or home to the main menu when it is negative.
  void Aim(int level);
  /// Called before each frame while no level is being played.
  Status BeforeFrame(World& world);
  /// The screen it is on, for the log and for a run that got stuck.
  const char* where() const { return where_; }

 private:
  Status Look(World& world);
  bool Press(World& world, const char* name, const char* what);
  void At(const char* screen);

  AutoplayHands& hands_;
  AutoplayScreen screen_;
  int level_ = -1;
  std::string levelButton_;
  bool chosen_ = false;   // the level's button was pressed on this level selection
  bool started_ = false;  // PLAY was pressed for it: the next level scene is the one
  Ref<GameObject> grid_;  // the level selection the choice was made on
  double lastPress_ = -10.0;
  const char* where_ = "the start";
};

}  // namespace furrow
