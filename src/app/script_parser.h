#pragma once
// Reads scenario scripts: one command a line, '#' starts a comment outside quotes, "quoted
// texts" may hold spaces (\" and \\ inside). The whole script is read before anything runs, so a
// line that cannot be parsed stops the run at once, with its line number.

#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"

namespace furrow {

class ScriptParser {
 public:
  struct Error {
    int line = 0;  // from 1
    std::string message;
  };

  /// Parses a whole script. On failure returns false with the first bad line in `error`.
  static bool Parse(std::string_view text, std::vector<ScriptCommand>& out, Error& error);
  /// Parses one line (without its line break); a blank or comment-only line sets `blank`.
  static bool ParseLine(std::string_view line, int lineNumber, ScriptCommand& out, bool& blank, std::string& error);
};

}  // namespace furrow
