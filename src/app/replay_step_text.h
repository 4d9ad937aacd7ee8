#pragma once
// A replay step as one line of text: a word naming it, then its values. Keys and controller
// controls go by their script names, so the file reads well and outlives a reordering of the
// enums; floats are written with nine digits, which gives every float back exactly.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/replay_step.h"

namespace furrow {

struct ReplayStepText {
  /// Reads the line `verb rest` (verb: its first word) into `step`; false with a reason.
  static bool Read(std::string_view verb, std::string_view rest, ReplayStep& step, std::string& why);
  /// Writes one step as one line; allocates nothing.
  static void Write(std::ostream& out, const ReplayStep& step);

  /// Splits off the next space-separated word of `rest` (empty at the end).
  static std::string_view NextWord(std::string_view& rest);
  /// A whole decimal word that fits 32 bits.
  static bool ToInt(std::string_view word, int32_t& out);
};

}  // namespace furrow
