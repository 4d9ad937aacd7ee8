#pragma once
// Typing texts one 16-bit text unit at a time, over our UTF-8 strings. A character outside the
// basic multilingual plane is two units: the first step reveals nothing new (half a character
// cannot be drawn), the second reveals the whole character, so the timing stays one step a unit.

#include <cstddef>
#include <string_view>
#include <vector>

namespace furrow {

struct TypeWriterUnits {
  /// For each 16-bit unit i of `text`, the byte length of the prefix that shows units 0..i
  /// (whole characters only). Bytes that are not valid UTF-8 count as one unit each.
  static void PrefixEnds(std::string_view text, std::vector<size_t>& out);
};

}  // namespace furrow
