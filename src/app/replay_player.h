#pragma once
// Plays a replay headless: before each frame it does what the recorded run's driver did between
// frames (store writes, scene starts, time scale, screen size), feeds that frame's events to the
// InputSystem as the window or a script fed them, and runs the frame with its recorded real time.
// The store must already hold the replay's start values.

#include <iosfwd>
#include <string>

namespace furrow {

class GameBootstrap;
class HeadlessRunner;
struct ReplayFile;

class ReplayPlayer {
 public:
  /// Plays every step. False, with why, when a recorded scene cannot be started or the game quit
  /// before the replay's last frame.
  static bool Play(const ReplayFile& replay, GameBootstrap& game, HeadlessRunner& runner, std::string& why);
};

}  // namespace furrow
