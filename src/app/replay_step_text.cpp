/*
 * Converts one line of a replay's body to a ReplayStep and back. Read chooses the step kind by the
 * verb, then takes the values off the rest of the line one word at a time, checking each, and
 * refuses leftover words. Write prints the same values in the same order, so a change to one side
 * needs the same change on the other. Both use one table for the event words.
 */
#include "app/replay_step_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/input/input_system.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace furrow {

namespace {

using EK = InputEvent::Kind;
using SK = ReplayStep::Kind;

struct EventName {
  EK kind;
  std::string_view word;
};
// Searched by word in Read and by kind in WordOf, so each kind and each word may stand here only
// once.
constexpr EventName kEventNames[] = {
    {EK::Key, "key"},           {EK::Button, "button"},       {EK::TouchDown, "touchdown"}, {EK::TouchMove, "touchmove"},
    {EK::TouchUp, "touchup"},   {EK::PadButton, "padbutton"}, {EK::PadAxis, "padaxis"},     {EK::PadConnected, "pad"},
    {EK::MouseMove, "mousemove"}, {EK::MouseAt, "mouseat"},   {EK::Scroll, "scroll"},       {EK::AxisOverride, "axis"},
};

std::string_view WordOf(EK kind) {
  for (const EventName& n : kEventNames)
    if (n.kind == kind) return n.word;
  // A kind without a table entry is written as a word that Read refuses as an unknown step.
  return "?";
}

// The whole word must be consumed, so "1.5x" fails although 1.5 was parsed and already stored in
// out. from_chars also accepts "inf" and "nan"; isfinite turns those away.
bool ToFloat(std::string_view w, float& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

bool ToFlag(std::string_view w, bool& out) {
  if (w != "0" && w != "1") return false;
  out = w == "1";
  return true;
}

}  // namespace

// The word is a view into the caller's text, not a copy. Leading spaces are skipped but just one
// space behind the word is dropped: "12  a b" gives "12" and leaves " a b". Once only spaces
// remain, both the word and the rest are empty.
std::string_view ReplayStepText::NextWord(std::string_view& rest) {
  const size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// "12x" fails because parsing stops before the end of the word, and 3000000000 fails because
// from_chars reports it as out of range.
bool ReplayStepText::ToInt(std::string_view w, int32_t& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size();
}

bool ReplayStepText::Read(std::string_view verb, std::string_view rest, ReplayStep& step, std::string& why) {
  // The helpers below share rest by reference, and each call uses up one word. The order of the
  // calls is therefore the order of the values on the line, and && chains keep it by running left
  // to right.
  auto word = [&] { return NextWord(rest); };
  auto number = [&](float& out, const char* what) {
    std::string_view w = word();
    if (ToFloat(w, out)) return true;
    why = std::string(what) + " '" + std::string(w) + "' is not a number";
    return false;
  };
  auto flag = [&](bool& out, const char* what) {
    std::string_view w = word();
    if (ToFlag(w, out)) return true;
    why = std::string(what) + " '" + std::string(w) + "' is neither 0 nor 1";
    return false;
  };
  // Goes last in a branch: a word still left over makes the line an error instead of being
  // ignored.
  auto done = [&] {
    if (NextWord(rest).empty()) return true;
    why = "too many words";
    return false;
  };
  if (verb == "frame") {
    step.kind = SK::Frame;
    if (!number(step.number, "frame time")) return false;
    if (!(step.number > 0.0f && step.number <= 1.0f)) {
      why = "a frame's time must be above 0 and at most 1 s";
      return false;
    }
    return done();
  }
  // The name comes last and takes everything left on the line, so it may contain spaces: "store 5
  // gold coins" gives the value 5 and the name "gold coins". That is why this branch does not end
  // with done().
  if (verb == "store" || verb == "scene") {
    step.kind = verb == "store" ? SK::Store : SK::Scene;
    if (step.kind == SK::Store && !ToInt(word(), step.value)) {
      why = "the store value is not a 32-bit whole number";
      return false;
    }
    step.name = std::string(rest);
    if (step.name.empty()) why = verb == "store" ? "the store key is missing" : "the scene name is missing";
    return !step.name.empty();
  }
  if (verb == "timescale") {
    step.kind = SK::TimeScale;
    if (!number(step.number, "time scale")) return false;
    if (step.number < 0.0f) {
      why = "a time scale below 0";
      return false;
    }
    return done();
  }
  if (verb == "screen") {
    step.kind = SK::Screen;
    if (!number(step.number, "width") || !number(step.number2, "height")) return false;
    if (!(step.number >= 1.0f && step.number2 >= 1.0f)) {
      why = "a screen smaller than one pixel";
      return false;
    }
    return done();
  }

  // Only the fields its kind uses are set on the event; the others keep what the caller's step
  // held before.
  step.kind = SK::Event;
  InputEvent& e = step.event;
  const EventName* known = nullptr;
  for (const EventName& n : kEventNames)
    if (n.word == verb) known = &n;
  if (!known) {
    why = "unknown step '" + std::string(verb) + "'";
    return false;
  }
  e.kind = known->kind;
  switch (e.kind) {
    case EK::Key: {
      std::string_view name = word();
      auto key = KeyFromName(name);
      if (!key) {
        why = "unknown key '" + std::string(name) + "'";
        return false;
      }
      e.code = static_cast<int>(*key);
      return flag(e.down, "key state") && done();
    }
    case EK::PadButton: {
      std::string_view name = word();
      auto b = PadButtonFromName(name);
      if (!b) {
        why = "unknown controller button '" + std::string(name) + "'";
        return false;
      }
      e.code = static_cast<int>(*b);
      return flag(e.down, "button state") && done();
    }
    case EK::PadAxis: {
      std::string_view name = word();
      auto a = PadAxisFromName(name);
      if (!a) {
        why = "unknown controller axis '" + std::string(name) + "'";
        return false;
      }
      e.code = static_cast<int>(*a);
      return number(e.x, "axis value") && done();
    }
    // The event has no field of its own for the tilt flag, so it travels in code: "pad 1 0" gives
    // down true and code 0.
    case EK::PadConnected: {
      bool tilt = false;
      if (!flag(e.down, "connected") || !flag(tilt, "tilt")) return false;
      e.code = tilt ? 1 : 0;
      return done();
    }
    case EK::Button:
    case EK::AxisOverride: {
      int32_t code = 0;
      // The limit is exclusive, so a code equal to it is refused along with negative ones.
      const int limit = e.kind == EK::Button ? InputSystem::kMouseButtons : static_cast<int>(InputSystem::Axis::Count);
      if (!ToInt(word(), code) || code < 0 || code >= limit) {
        why = e.kind == EK::Button ? "a pointer button is 0, 1 or 2" : "unknown axis number";
        return false;
      }
      e.code = code;
      if (!flag(e.down, e.kind == EK::Button ? "button state" : "set")) return false;
      // The value must be present even when the flag before it is 0, because Write prints it in
      // both cases.
      if (e.kind == EK::AxisOverride && !number(e.x, "axis value")) return false;
      return done();
    }
    case EK::TouchDown:
    case EK::TouchMove:
    case EK::TouchUp: {
      int32_t id = 0;
      if (!ToInt(word(), id)) {
        why = "the finger is not a whole number";
        return false;
      }
      e.code = id;
      // The line carries no flag for this; the verb alone decides it. A touchup still needs its x
      // and y.
      e.down = e.kind != EK::TouchUp;
      return number(e.x, "x") && number(e.y, "y") && done();
    }
    case EK::MouseMove:
    case EK::MouseAt:
      return number(e.x, "x") && number(e.y, "y") && done();
    case EK::Scroll:
      return number(e.x, "notches") && done();
  }
  // Each kind in the table has a case above that returns, so this is reached only if a kind is
  // added to the table without one.
  why = "unknown step";
  return false;
}


void ReplayStepText::Write(std::ostream& out, const ReplayStep& s) {
  // Lines of numbers and control names are formatted in this stack buffer, which is what keeps
  // writing free of allocation.
  char line[160];
  int n = 0;
  const InputEvent& e = s.event;
  switch (s.kind) {
    // Nine significant digits: a sixtieth of a second held as a float is written as 0.0166666675
    // and parses back to the same float.
    case SK::Frame: n = std::snprintf(line, sizeof line, "frame %.9g\n", static_cast<double>(s.number)); break;
    case SK::TimeScale: n = std::snprintf(line, sizeof line, "timescale %.9g\n", static_cast<double>(s.number)); break;
    case SK::Screen:
      n = std::snprintf(line, sizeof line, "screen %.9g %.9g\n", static_cast<double>(s.number),
                        static_cast<double>(s.number2));
      break;
    // A name can have any length, so store and scene lines go straight to the stream and return,
    // bypassing the fixed buffer.
    case SK::Store:
      out << "store " << s.value << " " << s.name << "\n";
      return;
    case SK::Scene:
      out << "scene " << s.name << "\n";
      return;
    case SK::Event: {
      const std::string_view w = WordOf(e.kind);
      const int wl = static_cast<int>(w.size());
      switch (e.kind) {
        case EK::Key: {
          const std::string_view k = KeyName(static_cast<Key>(e.code));
          // A string_view need not end in a null character, so its length is passed along as the
          // precision.
          n = std::snprintf(line, sizeof line, "%.*s %.*s %d\n", wl, w.data(), static_cast<int>(k.size()), k.data(),
                            e.down ? 1 : 0);
          break;
        }
        case EK::PadButton: {
          const std::string_view b = PadButtonName(static_cast<PadButton>(e.code));
          n = std::snprintf(line, sizeof line, "%.*s %.*s %d\n", wl, w.data(), static_cast<int>(b.size()), b.data(),
                            e.down ? 1 : 0);
          break;
        }
        case EK::PadAxis: {
          const std::string_view a = PadAxisName(static_cast<PadAxis>(e.code));
          n = std::snprintf(line, sizeof line, "%.*s %.*s %.9g\n", wl, w.data(), static_cast<int>(a.size()), a.data(),
                            static_cast<double>(e.x));
          break;
        }
        case EK::PadConnected:
          n = std::snprintf(line, sizeof line, "pad %d %d\n", e.down ? 1 : 0, e.code != 0 ? 1 : 0);
          break;
        case EK::Button:
          n = std::snprintf(line, sizeof line, "button %d %d\n", e.code, e.down ? 1 : 0);
          break;
        case EK::AxisOverride:
          n = std::snprintf(line, sizeof line, "axis %d %d %.9g\n", e.code, e.down ? 1 : 0, static_cast<double>(e.x));
          break;
        case EK::TouchDown:
        case EK::TouchMove:
        case EK::TouchUp:
          n = std::snprintf(line, sizeof line, "%.*s %d %.9g %.9g\n", wl, w.data(), e.code, static_cast<double>(e.x),
                            static_cast<double>(e.y));
          break;
        case EK::MouseMove:
        case EK::MouseAt:
          n = std::snprintf(line, sizeof line, "%.*s %.9g %.9g\n", wl, w.data(), static_cast<double>(e.x),
                            static_cast<double>(e.y));
          break;
        case EK::Scroll:
          n = std::snprintf(line, sizeof line, "scroll %.9g\n", static_cast<double>(e.x));
          break;
      }
      break;
    }
  }
  // snprintf returns the length the full text would have had, which can exceed the buffer; the cap
  // of 159 keeps the write within the characters actually stored. A negative result, meaning a
  // formatting error, writes nothing.
  if (n > 0) out.write(line, std::min<int>(n, static_cast<int>(sizeof line) - 1));
}

}  // namespace furrow
