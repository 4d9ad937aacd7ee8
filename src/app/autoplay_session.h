#pragma once
// Drives the automated player frame by frame: one running level (the script's `autoplay level`),
// or a list of levels from the command line (--autoplay --level N|all).

#include <iosfwd>
#include <string>
#include <string_view>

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

  /// --autoplay: for each level named by `levels` ("all" or an index), selects it in the store,
  /// starts the level scene and plays it, printing one line a level to `out`. Returns the exit
  /// status: 0 when every level was finished, 1 when one was not (or there is no player),
  /// 2 when `levels` names no level of this build.
  static int PlayLevels(std::string_view levels, GameBootstrap& game, HeadlessRunner& runner, std::ostream& out,
                        std::ostream& err);
};

}  // namespace furrow
