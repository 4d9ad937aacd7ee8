#pragma once
// The hands the automated player plays with. Names presses buttons by name (still only ones a
// finger could reach); the others go only through the input a person has: keys, a controller, or
// taps and holds hit-tested on the screen.

#include <optional>
#include <string_view>

namespace furrow {

enum class AutoplayInput { Names, Keys, Pad, Touch };

/// "names", "keys", "pad", "touch"; empty when unknown.
inline std::optional<AutoplayInput> AutoplayInputFromName(std::string_view s) {
  if (s == "names") return AutoplayInput::Names;
  if (s == "keys") return AutoplayInput::Keys;
  if (s == "pad") return AutoplayInput::Pad;
  if (s == "touch") return AutoplayInput::Touch;
  return std::nullopt;
}

}  // namespace furrow
