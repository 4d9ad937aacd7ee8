#pragma once
// Reads scenario scripts: one command a line, '#' starts a comment outside quotes, "quoted
// texts" may hold spaces (\" and \\ inside). The whole script is read before anything runs, so a
// line that cannot be parsed stops the run at once, with its line number.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"

namespace furrow {

class ScriptParser {
 public:
  /// Seconds of one wait, hold or automated play: an hour of game time, far above any script's
  /// need (the longest shipped wait is 75 s) and well inside a frame count.
  static constexpr double kMaxSeconds = 3600;
  /// Bytes of a script file (the largest shipped is under 2 KB).
  static constexpr size_t kMaxBytes = 1024 * 1024;

  struct Error {
    int line = 0;  // from 1
    std::string message;
  };

  /// Reads and parses a script file: a folder, an unreadable file, one above kMaxBytes or one
  /// without a single command is refused. On failure returns false with one line saying why ("FILE:LINE: ..." for a bad line).
  static bool ReadFile(const std::filesystem::path& path, std::vector<ScriptCommand>& out, std::string& error);
  /// Parses a whole script (a leading UTF-8 byte-order mark is skipped). On failure returns false
  /// with the first bad line in `error`.
  static bool Parse(std::string_view text, std::vector<ScriptCommand>& out, Error& error);
  /// Parses one line (without its line break); a blank or comment-only line sets `blank`.
  static bool ParseLine(std::string_view line, int lineNumber, ScriptCommand& out, bool& blank, std::string& error);
};

}  // namespace furrow
