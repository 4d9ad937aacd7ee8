#pragma once
// A game controller as the game sees it: named buttons, sticks and triggers, and the tilt its
// motion sensor reports. Script names ("a", "start", "leftx", "tilt") are the ones `pad` takes.

#include <cstddef>
#include <optional>
#include <string_view>

namespace furrow {

enum class PadButton : int {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

/// Sticks read -1..1 with y positive upwards (away from the player); triggers 0..1; Tilt is the
/// sideways lean of the controller, -1 (full left) .. 1 (full right), from its motion sensor.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Tilt, Count };

inline constexpr size_t kPadButtonCount = static_cast<size_t>(PadButton::Count);
inline constexpr size_t kPadAxisCount = static_cast<size_t>(PadAxis::Count);

/// "a", "b", "x", "y", "back", "start", "lb", "rb", "ls", "rs", "dpup", "dpdown", "dpleft",
/// "dpright"; any case. Empty when unknown.
std::optional<PadButton> PadButtonFromName(std::string_view name);
/// "leftx", "lefty", "rightx", "righty", "lt", "rt", "tilt"; any case. Empty when unknown.
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string_view PadButtonName(PadButton b);
std::string_view PadAxisName(PadAxis a);

}  // namespace furrow
