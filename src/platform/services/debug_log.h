#pragma once
// The diagnostic log: one line per message on stderr, stamped with the game clock. Tests silence
// it or catch its lines through a sink.

#include <functional>
#include <string>
#include <string_view>

namespace furrow {

struct Clock;

class Debug {
 public:
  /// Receives each message (without the time stamp) instead of stderr.
  using Sink = std::function<void(std::string_view message)>;

  /// Writes one line: "[  12.345] message".
  static void Log(std::string_view message);
  /// Sends lines to `sink` instead of stderr; an empty sink restores stderr. A sink that does
  /// nothing silences the log.
  static void SetSink(Sink sink);
  /// The clock whose game time stamps each line (the program's world); none stamps 0.
  static void StampWith(const Clock* clock);
};

}  // namespace furrow
