#pragma once
// The options of the furrow program, parsed without side effects so a bad argument is reported
// before anything is opened or run.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace furrow {

class CommandLine {
 public:
  /// Frames the headless demo runs when --frames is not given (10 s).
  static constexpr int kDefaultDemoFrames = 600;
  /// The sides a --size picture may have, pixels.
  static constexpr int kMinShotSide = 320;
  static constexpr int kMaxShotSide = 4096;

  bool help = false;
  bool headless = false;
  bool autoplay = false;
  std::string scriptPath;
  std::string savePath;
  std::string screenshotPath;
  /// --size WxH: the picture's size with --screenshot (window pixels).
  int shotWidth = 1280;
  int shotHeight = 720;
  bool sizeGiven = false;
  /// --level: "all" or a level number in decimal (1 is the first level); empty when not given.
  std::string level;
  std::optional<int> frames;
  /// --record FILE: write a replay of the run; --replay FILE: play one (headless).
  std::string recordPath;
  std::string replayPath;
  /// --input: the automated player's hands ("names", "keys", "pad", "touch"); empty when not given.
  std::string input;

  struct ParseError {
    /// Names the option at fault and what is wrong with it.
    std::string message;
    /// The argument is not an option at all, so the usage text helps.
    bool unknownOption = false;
  };

  /// Parses the arguments after the program name. Options take their value as the next
  /// argument or after '=' (--frames=10). On failure returns nothing and fills `error`.
  static std::optional<CommandLine> Parse(std::span<const std::string_view> args, ParseError& error);
  /// The same for main's arguments.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, ParseError& error);
  /// The --help text.
  static std::string Usage();
};

}  // namespace furrow
