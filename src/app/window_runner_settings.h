#pragma once
// The window's size, place and fullscreen flag, remembered between runs in
// $XDG_CONFIG_HOME/furrow/window.json (~/.config/furrow/window.json without it). A damaged
// file is reported and the defaults are used; the next save replaces it.

#include <filesystem>
#include <iosfwd>

namespace furrow {

class WindowRunnerSettings {
 public:
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 180;
  static constexpr int kMaxSide = 16384;

  int width = 1280;
  int height = 720;
  /// Desktop position; -1 lets the system centre the window.
  int x = -1;
  int y = -1;
  bool fullscreen = false;

  /// The settings file's place; empty when neither XDG_CONFIG_HOME nor HOME is set.
  static std::filesystem::path DefaultPath();
  /// Reads `path`. A missing file gives the defaults quietly; a bad one with a line on `log`.
  static WindowRunnerSettings Load(const std::filesystem::path& path, std::ostream& log);
  /// Writes to `path` (making its folder). False, with a line on `log`, when it cannot.
  bool Save(const std::filesystem::path& path, std::ostream& log) const;
};

}  // namespace furrow
