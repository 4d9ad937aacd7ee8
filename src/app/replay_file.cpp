#include "app/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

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
constexpr EventName kEventNames[] = {
    {EK::Key, "key"},           {EK::Button, "button"},       {EK::TouchDown, "touchdown"}, {EK::TouchMove, "touchmove"},
    {EK::TouchUp, "touchup"},   {EK::PadButton, "padbutton"}, {EK::PadAxis, "padaxis"},     {EK::PadConnected, "pad"},
    {EK::MouseMove, "mousemove"}, {EK::MouseAt, "mouseat"},   {EK::Scroll, "scroll"},       {EK::AxisOverride, "axis"},
};

std::string_view WordOf(EK kind) {
  for (const EventName& n : kEventNames)
    if (n.kind == kind) return n.word;
  return "?";
}

// Splits off the next space-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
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

bool ToFloat(std::string_view w, float& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

bool ToInt(std::string_view w, int32_t& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size();
}

bool ToFlag(std::string_view w, bool& out) {
  if (w != "0" && w != "1") return false;
  out = w == "1";
  return true;
}

// Reads one body line into `step`; false with a reason.
bool ParseStep(std::string_view verb, std::string_view rest, ReplayStep& step, std::string& why) {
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
    case EK::PadConnected: {
      bool tilt = false;
      if (!flag(e.down, "connected") || !flag(tilt, "tilt")) return false;
      e.code = tilt ? 1 : 0;
      return done();
    }
    case EK::Button:
    case EK::AxisOverride: {
      int32_t code = 0;
      const int limit = e.kind == EK::Button ? InputSystem::kMouseButtons : static_cast<int>(InputSystem::Axis::Count);
      if (!ToInt(word(), code) || code < 0 || code >= limit) {
        why = e.kind == EK::Button ? "a pointer button is 0, 1 or 2" : "unknown axis number";
        return false;
      }
      e.code = code;
      if (!flag(e.down, e.kind == EK::Button ? "button state" : "set")) return false;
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
      e.down = e.kind != EK::TouchUp;
      return number(e.x, "x") && number(e.y, "y") && done();
    }
    case EK::MouseMove:
    case EK::MouseAt:
      return number(e.x, "x") && number(e.y, "y") && done();
    case EK::Scroll:
      return number(e.x, "notches") && done();
  }
  why = "unknown step";
  return false;
}

}  // namespace

bool ReplayFile::Parse(std::string_view text, ReplayFile& out, std::string& error) {
  out = ReplayFile{};
  if (text.find('\0') != std::string_view::npos) {
    error = "it is not a furrow replay (a binary file, not text)";
    return false;
  }
  int lineNumber = 0;
  bool inBody = false, ended = false, sawScenes = false, sawFrames = false;
  int declaredFrames = -1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (lineNumber == 1) {
      std::string_view rest = line;
      if (NextWord(rest) != kMagic)
        return fail(std::string("it is not a furrow replay (it does not start with \"") + std::string(kMagic) + "\")");
      int32_t version = 0;
      std::string_view v = NextWord(rest);
      if (!ToInt(v, version) || !NextWord(rest).empty())
        return fail("the version '" + std::string(v) + "' is not a whole number");
      if (version != kVersion)
        return fail("replay format version " + std::to_string(version) + ", but this furrow reads version " +
                    std::to_string(kVersion));
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (ended) return fail("something after the end line");
    std::string_view rest = line;
    const std::string_view verb = NextWord(rest);
    if (!inBody) {
      if (verb == "scenes") {
        const std::string_view which = NextWord(rest);
        if ((which != "game" && which != "test") || !NextWord(rest).empty())
          return fail("the scenes are 'game' or 'test'");
        out.testScenes = which == "test";
        sawScenes = true;
      } else if (verb == "start") {
        int32_t value = 0;
        if (!ToInt(NextWord(rest), value)) return fail("a start value is not a 32-bit whole number");
        if (rest.empty()) return fail("the start value's key is missing");
        out.startValues.emplace_back(std::string(rest), value);
      } else if (verb == "checksum") {
        const std::string_view sum = NextWord(rest);
        if (sum.size() != 16 || sum.find_first_not_of("0123456789abcdef") != std::string_view::npos)
          return fail("the checksum is not 16 hex digits");
        out.checksum = std::string(sum);
      } else if (verb == "frames") {
        if (!ToInt(NextWord(rest), declaredFrames) || declaredFrames < 0)
          return fail("the frame count is not a whole number");
        sawFrames = true;
      } else if (verb == "body") {
        if (!sawScenes || !sawFrames) return fail("the header lacks its 'scenes' or 'frames' line");
        inBody = true;
      } else {
        return fail("unknown header line '" + std::string(verb) + "'");
      }
      continue;
    }
    if (verb == "end") {
      ended = true;
      continue;
    }
    ReplayStep step;
    std::string why;
    if (!ParseStep(verb, rest, step, why)) return fail(why);
    if (step.kind == SK::Frame) ++out.frames;
    out.steps.push_back(std::move(step));
  }
  if (lineNumber == 0) {
    error = "it is empty, not a furrow replay";
    return false;
  }
  if (!inBody) {
    error = "the replay has no body (cut short in its header?)";
    return false;
  }
  if (!ended) {
    error = "the replay is cut short: no end line after its " + std::to_string(out.frames) + " frames";
    return false;
  }
  if (out.frames != declaredFrames) {
    error = "the header says " + std::to_string(declaredFrames) + " frames but the body holds " +
            std::to_string(out.frames);
    return false;
  }
  return true;
}

bool ReplayFile::Load(const std::filesystem::path& path, ReplayFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out, error);
}

void ReplayFile::WriteHeader(std::ostream& out) const {
  out << kMagic << " " << kVersion << "\n"
      << "# A recorded run of furrow; play it again with: furrow --replay FILE\n"
      << "scenes " << (testScenes ? "test" : "game") << "\n";
  for (const auto& [key, value] : startValues) out << "start " << value << " " << key << "\n";
  if (!checksum.empty()) out << "checksum " << checksum << "\n";
  out << "frames " << frames << "\n"
      << "body\n";
}

void ReplayFile::WriteStep(std::ostream& out, const ReplayStep& s) {
  char line[160];
  int n = 0;
  const InputEvent& e = s.event;
  switch (s.kind) {
    case SK::Frame: n = std::snprintf(line, sizeof line, "frame %.9g\n", static_cast<double>(s.number)); break;
    case SK::TimeScale: n = std::snprintf(line, sizeof line, "timescale %.9g\n", static_cast<double>(s.number)); break;
    case SK::Screen:
      n = std::snprintf(line, sizeof line, "screen %.9g %.9g\n", static_cast<double>(s.number),
                        static_cast<double>(s.number2));
      break;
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
  if (n > 0) out.write(line, std::min<int>(n, static_cast<int>(sizeof line) - 1));
}

void ReplayFile::WriteEnd(std::ostream& out) { out << "end\n"; }

}  // namespace furrow
