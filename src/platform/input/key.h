#pragma once
// The keys the game and its scripts know, and their names for scripts ("w", "space", "f11").

#include <cstddef>
#include <optional>
#include <string_view>

namespace furrow {

enum class Key : int {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Enter, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// The key a script names: letters "a".."z", digits "0".."9", "up", "down", "left", "right",
/// "space", "escape"/"esc", "enter"/"return", "tab", "backspace", "shift"/"lshift"/"rshift",
/// "ctrl"/"lctrl"/"rctrl", "alt"/"lalt"/"ralt", "f1".."f12"; any case. Empty when unknown.
std::optional<Key> KeyFromName(std::string_view name);
/// The script name of a key ("w", "space", "f11").
std::string_view KeyName(Key key);

}  // namespace furrow
