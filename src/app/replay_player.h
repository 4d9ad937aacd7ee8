#pragma once
// Plays a replay: before each frame it does what the recorded run's driver did between frames
// (store writes, scene starts, time scale, screen size), feeds that frame's events to the
// InputSystem as the window or a script fed them, and hands out the frame's recorded real time.
// Headless it runs the frames itself; in a window the window runner asks it for each frame.
// The store must already hold the replay's start values.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace furrow {

class GameBootstrap;
class HeadlessRunner;
struct ReplayFile;

class ReplayPlayer {
 public:
  ReplayPlayer(const ReplayFile& replay, GameBootstrap& game) : replay_(replay), game_(game) {}

  /// Does what the run did up to its next frame and gives that frame's time. False when no frame
  /// is left (`why` empty) or a recorded scene cannot be started (`why` says so).
  bool Advance(float& dt, std::string& why);
  /// Frames handed out so far.
  int framesPlayed() const { return frame_; }

  /// Plays every step headless. False, with why, when a recorded scene cannot be started or the
  /// game quit before the replay's last frame.
  static bool Play(const ReplayFile& replay, GameBootstrap& game, HeadlessRunner& runner, std::string& why);

 private:
  const ReplayFile& replay_;
  GameBootstrap& game_;
  size_t next_ = 0;
  int frame_ = 0;
};

}  // namespace furrow
