#pragma once
// furrow --screenshot FILE [--frames N] [--script FILE]: runs the game headless (the script, or N
// frames from the first scene), then draws the last frame through the window's drawing path into
// an offscreen framebuffer and saves it as a PNG. It needs an OpenGL context, so a display (a
// virtual one does); without one it says so and returns kNoContext.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/script_command.h"

namespace furrow {

class GameBootstrap;
class HeadlessRunner;

class ScreenshotRunner {
 public:
  /// Exit status when no GL context can be made (tests skip on it).
  static constexpr int kNoContext = 77;
  /// Frames run before the picture when neither --frames nor a script says.
  static constexpr int kDefaultFrames = 120;

  struct Options {
    std::string path;
    /// Frames to run when there is no script.
    int frames = kDefaultFrames;
    int width = 1280;
    int height = 720;
    /// Where a run without a script (or a script without `scene`) starts.
    std::string firstScene;
  };

  /// Runs and saves. 0 when the picture is written; the script's status when it fails; 1 when
  /// drawing or writing fails; kNoContext without GL.
  static int Run(GameBootstrap& game, HeadlessRunner& runner, const std::vector<ScriptCommand>* script,
                 const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace furrow
