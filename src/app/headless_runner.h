#pragma once
// Runs the world without a window at a fixed 1/60 s a frame, as fast as the machine allows, so
// two runs of the same input repeat exactly.

#include <cmath>
#include <iosfwd>

namespace furrow {

class AppServices;
class SceneManager;
class World;

class HeadlessRunner {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameTime = 1.0f / kFramesPerSecond;

  /// `services` (optional) tells when the game asked to quit; `log` (optional) receives a line
  /// for every scene that takes over.
  HeadlessRunner(World& world, const AppServices* services = nullptr, std::ostream* log = nullptr);

  /// Frames a span of seconds makes (rounded to the nearest frame, at least 0, and no more than
  /// an int holds, so no span wraps into a negative count).
  static int FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double frames = std::round(seconds * kFramesPerSecond);
    return frames >= 2147483647.0 ? 2147483647 : static_cast<int>(frames);
  }

  /// Runs one frame.
  void Step() { Step(kFrameTime); }
  /// Runs one frame of `realDt` seconds (a replay of a window run keeps each frame's own time).
  void Step(float realDt);
  /// Runs `frames` frames, stopping early once the game asks to quit. Returns frames run.
  int Run(int frames);
  /// Runs frames until `done()` holds (checked before each frame) or `maxFrames` have run.
  /// Returns whether `done()` held.
  template <class Done>
  bool RunUntil(Done&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (quitRequested()) return false;
      Step();
    }
    return done();
  }

  /// The game has asked to quit.
  bool quitRequested() const;
  /// Frames run by this runner.
  int framesRun() const { return frames_; }
  World& world() const { return world_; }

 private:
  void ReportSceneChange();

  World& world_;
  const AppServices* services_;
  std::ostream* log_;
  int frames_ = 0;
  int seenLoads_ = 0;
};

}  // namespace furrow
