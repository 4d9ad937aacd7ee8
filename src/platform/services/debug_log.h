#pragma once
// The diagnostic log: one line per message to the world's diagnostics (stderr stamped with the
// game clock, unless the program or a test gave the world its own).

#include <string_view>

namespace furrow {

class World;

class Debug {
 public:
  /// Writes one line: "[  12.345] message" on stderr by default.
  static void Log(const World& world, std::string_view message);
};

}  // namespace furrow
