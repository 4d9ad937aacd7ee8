// A scenario script: refused with a line that exists and a reason, or every duration bounded.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/script_parser.h"
#include "fuzz_file.h"

using namespace furrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The parser reads the fuzzer's bytes directly, with no file between, and the view has no
  // terminating zero to rely on.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  ScriptParser::Error error;
  if (!ScriptParser::Parse(text, commands, error)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz::Require(error.line >= 1 && error.line <= lines, "a refusal names a line the script does not have",
                  std::to_string(error.line));
    fuzz::Require(!error.message.empty(), "a refusal without a reason", text);
    return 0;
  }
  // Durations are checked in frames, at 60 to the second.
  const int maxFrames = static_cast<int>(ScriptParser::kMaxSeconds) * 60;
  for (const ScriptCommand& c : commands) {
    fuzz::Require(std::isfinite(c.number), "a number that is not finite", c.source);
    fuzz::Require(c.frames >= 0 && c.frames <= maxFrames, "a duration outside the limit", c.source);
    fuzz::Require(c.line >= 1, "a command without its line", c.source);
  }
  return 0;
}
