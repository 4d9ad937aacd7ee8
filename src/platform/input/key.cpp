/*
 * Translates script key names to Key values and back by searching two constant tables. The main
 * table is indexed by the enum's value, so the position of a match is the key itself, and naming a
 * key is a plain lookup. The alias table is tried after it and serves parsing alone: "esc" parses
 * to Key::Escape, which prints as "escape".
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace furrow {

namespace {

// Script names in Key order; the extra spellings are handled in KeyFromName.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "up", "down", "left", "right",
    "space", "escape", "enter", "tab", "backspace",
    "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};

struct Alias {
  std::string_view name;
  Key key;
};
constexpr std::array<Alias, 8> kAliases = {{{"esc", Key::Escape},
                                            {"return", Key::Enter},
                                            {"shift", Key::LeftShift},
                                            {"ctrl", Key::LeftControl},
                                            {"control", Key::LeftControl},
                                            {"alt", Key::LeftAlt},
                                            {"leftshift", Key::LeftShift},
                                            {"rightshift", Key::RightShift}}};

// Lowers `a` alone, so `b` must already be lower case, as the table entries are. The cast keeps
// tolower defined for bytes above 127.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // The cast holds only while kNames and Key list the keys in the same order.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  for (const Alias& a : kAliases)
    if (SameIgnoringCase(name, a.name)) return a.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  // A negative key becomes a huge size_t, so one comparison guards both ends.
  const auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace furrow
