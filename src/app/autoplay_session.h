#pragma once
// Drives the automated player frame by frame: one running level (the script's `autoplay level`),
// or a list of levels from the command line (--autoplay --level N|all). Clicking by name, each
// level is started straight in the level scene; with keys, a controller or fingers the player
// starts at the splash and goes through the menus to every level and back, as a person would.

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/autoplay_input.h"

namespace furrow {

class Autoplayer;
class GameBootstrap;
class HeadlessRunner;

class AutoplaySession {
 public:
  /// Longest one level may take, in seconds of frames, before the player is called stuck.
  static constexpr double kLevelLimitSeconds = 1800.0;

  /// Plays the level running now to its completion panel. On failure returns false with the
  /// reason in `message`; on success `message` is the player's summary.
  static bool PlayRunningLevel(Autoplayer& player, GameBootstrap& game, HeadlessRunner& runner,
                               std::string& message);

  /// Longest the way through the menus to one level may take, in seconds of frames.
  static constexpr double kMenuLimitSeconds = 300.0;

  /// --autoplay: plays each level named by `levels` ("all" or a level number, 1 for the first), printing one line a
  /// level to `out`. With Names hands each level is selected in the store and its scene started;
  /// with the others the run starts at the splash and reaches each level through the menus (a
  /// single level later than the save has open is opened in the save first). Returns the exit
  /// status: 0 when every level was finished, 1 when one was not (or there is no player), 2 when
  /// `levels` names no level of this build.
  static int PlayLevels(std::string_view levels, AutoplayInput input, GameBootstrap& game, HeadlessRunner& runner,
                        std::ostream& out, std::ostream& err);

 private:
  static int PlayThroughMenus(int first, int count, AutoplayInput input, GameBootstrap& game, HeadlessRunner& runner,
                              std::ostream& out, std::ostream& err);
};

}  // namespace furrow
