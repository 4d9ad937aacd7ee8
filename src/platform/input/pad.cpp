/*
 * Maps script names of controller buttons and axes to their enum values and back, with one table
 * for each. A position in a table is the enum value, so parsing is a search that casts the index
 * it stops at, and naming is a bounds-checked lookup.
 */
#include "platform/input/pad.h"

#include <array>
#include <cctype>

namespace furrow {

namespace {

// Must stay in PadButton order: "lb" at index 6 parses to LeftShoulder because that enumerator is
// 6.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "lb", "rb", "ls", "rs", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"leftx", "lefty", "rightx", "righty",
                                                                    "lt",    "rt",    "tilt"};

// Folds the case of `a` alone; `b` has to be lower case already.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kButtonNames.size(); ++i)
    if (SameName(name, kButtonNames[i])) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (SameName(name, kAxisNames[i])) return static_cast<PadAxis>(i);
  return std::nullopt;
}

std::string_view PadButtonName(PadButton b) {
  const auto i = static_cast<size_t>(b);
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}

std::string_view PadAxisName(PadAxis a) {
  const auto i = static_cast<size_t>(a);
  return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{};
}

}  // namespace furrow
