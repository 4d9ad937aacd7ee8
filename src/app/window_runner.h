#pragma once
// Plays the game in a window: an SDL window (1280 x 720 at first, resizable) with an OpenGL 3.3
// core context and frames on the real clock. Every key, pointer, finger and controller event
// goes to the InputSystem through the SDL translator, and from there to the game the same way
// scripts and replays reach it; the runner itself presses nothing. Its own keys: F1 shows the
// keys, F11 switches fullscreen, F12 saves a PNG of the frame into the game's data folder. The
// window's size, place and fullscreen flag are remembered between runs.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace furrow {

class GameBootstrap;

class WindowRunner {
 public:
  /// Longest frame step handed to the game (a stall does not become one huge step).
  static constexpr float kMaxFrameTime = 0.1f;
  /// Exit status when no window can be opened.
  static constexpr int kNoWindow = 3;

  /// Drives the frames instead of the player (a replay): called before each frame, it does what
  /// happened before that frame and gives its time; false when nothing is left to play.
  using FrameSource = std::function<bool(float& dt)>;

  /// Starts `firstScene` and runs until the window is closed or the game quits. Returns the
  /// program's exit status. With a frame source the game starts nothing itself and takes no input
  /// from the window (only closing it and F1/F11/F12), and the run ends with the source.
  static int Run(GameBootstrap& game, const std::string& firstScene, std::ostream& out, std::ostream& err,
                 const FrameSource& source = {});

  /// Where F12 puts its pictures: the folder of the save store ($XDG_DATA_HOME/furrow).
  static std::filesystem::path ScreenshotFolder();
};

}  // namespace furrow
