#pragma once
// The diagnostic log: one line per message on stderr, stamped with the game clock. Tests silence
// it or catch its lines through a sink.

#include <functional>
#include <string>
#include <string_view>

namespace furrow {

class Debug {
 public:
  /// Receives each message (without the time stamp) instead of stderr.
  using Sink = std::function<void(std::string_view message)>;

  /// Writes one line: "[  12.345] message".
  static void Log(std::string_view message);
  /// No output at all while true (the sink is not called either).
  static inline bool silenced = false;
  /// Sends lines to `sink` instead of stderr; an empty sink restores stderr.
  static void SetSink(Sink sink);
};

}  // namespace furrow
