#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/autoplay_session.h"
#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_services.h"
#include "platform/store/store.h"
#include "platform/store/store_error.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

constexpr double kValueTolerance = 0.001;
constexpr int kColourTolerance = 1;

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted texts" (\" and \\ escape inside quotes); '#' outside
// quotes ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;
    Token t;
    if (ch == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        t.text += c;
      }
      if (!closed) {
        error = "a quoted text is not closed (missing \")";
        return false;
      }
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        error = "a quoted text must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote in the middle of a word";
          return false;
        }
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt32(const std::string& s, int32_t& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && ptr == end;
}

std::string Quote(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Why an object that exists is not active: itself hidden, or the nearest hidden ancestor.
std::string WhyInactive(const GameObject& o) {
  if (!o.activeSelf()) return "it is hidden itself";
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (!p->activeSelf()) return "its parent \"" + p->name + "\" is hidden";
  return "it is hidden";
}

}  // namespace

bool ScriptRunner::ParseLine(std::string_view line, int lineNumber, ScriptCommand& c, bool& blank,
                             std::string& error) {
  std::vector<Token> t;
  if (!Tokenize(line, t, error)) return false;
  blank = t.empty();
  if (blank) return true;
  c = ScriptCommand{};
  c.line = lineNumber;
  {
    size_t a = line.find_first_not_of(" \t");
    size_t b = line.find_last_not_of(" \t\r");
    c.source = std::string(line.substr(a, b - a + 1));
  }
  const std::string& verb = t[0].text;
  if (t[0].quoted) {
    error = "a line must start with a command, not a quoted text";
    return false;
  }
  auto expectWords = [&](size_t n, const char* usage) {
    if (t.size() == n) return true;
    error = std::string(t.size() < n ? "missing words" : "too many words") + ": the form is '" + usage + "'";
    return false;
  };
  auto seconds = [&](const Token& w, const char* usage) {
    if (!ParseNumber(w.text, c.number) || c.number < 0) {
      error = "'" + w.text + "' is not a number of seconds (0 or more) in '" + usage + "'";
      return false;
    }
    c.frames = HeadlessRunner::FramesFor(c.number);
    return true;
  };
  auto storeValue = [&](const Token& w) {
    if (!ParseInt32(w.text, c.value)) {
      error = "'" + w.text + "' is not a whole number that fits the store (32 bits)";
      return false;
    }
    return true;
  };

  using K = ScriptCommand::Kind;
  if (verb == "scene") {
    c.kind = K::Scene;
    if (!expectWords(2, "scene NAME")) return false;
    c.name = t[1].text;
  } else if (verb == "wait") {
    c.kind = K::Wait;
    if (!expectWords(2, "wait SECONDS") || !seconds(t[1], "wait SECONDS")) return false;
  } else if (verb == "click" || verb == "down" || verb == "up") {
    c.kind = verb == "click" ? K::Click : verb == "down" ? K::Down : K::Up;
    if (!expectWords(2, (verb + " NAME").c_str())) return false;
    c.name = t[1].text;
  } else if (verb == "key") {
    c.kind = K::HoldKey;
    if (!expectWords(3, "key KEY SECONDS")) return false;
    auto key = KeyFromName(t[1].text);
    if (!key) {
      error = "unknown key '" + t[1].text + "' (letters, digits, space, enter, escape, tab, shift, ctrl, alt, up, down, left, right, f1-f12)";
      return false;
    }
    c.key = *key;
    c.name = t[1].text;
    if (!seconds(t[2], "key KEY SECONDS")) return false;
  } else if (verb == "store") {
    if (t.size() >= 2 && t[1].text == "get") {
      c.kind = K::StoreGet;
      if (!expectWords(3, "store get KEY")) return false;
      c.name = t[2].text;
    } else if (t.size() >= 2 && t[1].text == "set") {
      c.kind = K::StoreSet;
      if (!expectWords(4, "store set KEY VALUE")) return false;
      c.name = t[2].text;
      if (!storeValue(t[3])) return false;
    } else {
      error = "the forms are 'store get KEY' and 'store set KEY VALUE'";
      return false;
    }
  } else if (verb == "waitfor") {
    c.kind = K::WaitForActive;
    if (t.size() < 2 || t[1].text != "active") {
      error = "the form is 'waitfor active NAME SECONDS'";
      return false;
    }
    if (!expectWords(4, "waitfor active NAME SECONDS")) return false;
    c.name = t[2].text;
    if (!seconds(t[3], "waitfor active NAME SECONDS")) return false;
  } else if (verb == "expect") {
    const std::string what = t.size() >= 2 ? t[1].text : "";
    if (what == "active" || what == "inactive" || what == "interactable" || what == "uninteractable") {
      c.kind = what == "active"         ? K::ExpectActive
               : what == "inactive"     ? K::ExpectInactive
               : what == "interactable" ? K::ExpectInteractable
                                        : K::ExpectUninteractable;
      if (!expectWords(3, ("expect " + what + " NAME").c_str())) return false;
      c.name = t[2].text;
    } else if (what == "text") {
      c.kind = K::ExpectText;
      if (!expectWords(4, "expect text NAME \"TEXT\"")) return false;
      c.name = t[2].text;
      c.text = t[3].text;
    } else if (what == "colour") {
      c.kind = K::ExpectColour;
      if (!expectWords(7, "expect colour NAME R G B A")) return false;
      c.name = t[2].text;
      for (int k = 0; k < 4; ++k) {
        int32_t v = 0;
        if (!ParseInt32(t[3 + k].text, v) || v < 0 || v > 255) {
          error = "colour component '" + t[3 + k].text + "' is not a whole number from 0 to 255";
          return false;
        }
        c.rgba[k] = v;
      }
    } else if (what == "value") {
      c.kind = K::ExpectValue;
      if (!expectWords(4, "expect value NAME NUMBER")) return false;
      c.name = t[2].text;
      if (!ParseNumber(t[3].text, c.number)) {
        error = "'" + t[3].text + "' is not a number";
        return false;
      }
    } else if (what == "store") {
      c.kind = K::ExpectStore;
      if (!expectWords(4, "expect store KEY VALUE")) return false;
      c.name = t[2].text;
      if (!storeValue(t[3])) return false;
    } else {
      error = (what.empty() ? std::string("expect needs what to check") : "unknown check '" + what + "'") +
              " (active, inactive, interactable, uninteractable, text, colour, value, store)";
      return false;
    }
  } else if (verb == "autoplay") {
    c.kind = K::AutoplayLevel;
    if (t.size() < 2 || t[1].text != "level") {
      error = "the form is 'autoplay level'";
      return false;
    }
    if (!expectWords(2, "autoplay level")) return false;
  } else if (verb == "dump") {
    c.kind = K::Dump;
    if (!expectWords(1, "dump")) return false;
  } else {
    error = "unknown command '" + verb +
            "' (scene, wait, click, down, up, key, store, waitfor, expect, autoplay, dump)";
    return false;
  }
  const bool named = c.kind != K::Wait && c.kind != K::AutoplayLevel && c.kind != K::Dump;
  if (named && c.name.empty()) {
    error = "the name is empty";
    return false;
  }
  return true;
}

bool ScriptRunner::Parse(std::string_view text, std::vector<ScriptCommand>& out, ParseError& error) {
  out.clear();
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++lineNumber;
    if (line.find('\0') != std::string_view::npos) {
      error = {lineNumber, "the line holds a NUL byte (is this a text file?)"};
      return false;
    }
    ScriptCommand c;
    bool blank = false;
    std::string message;
    if (!ParseLine(line, lineNumber, c, blank, message)) {
      error = {lineNumber, message};
      return false;
    }
    if (!blank) out.push_back(std::move(c));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return true;
}

ScriptRunner::ScriptRunner(GameBootstrap& game, HeadlessRunner& runner, std::string firstScene, std::ostream& out,
                           std::ostream& err)
    : game_(game), runner_(runner), firstScene_(std::move(firstScene)), out_(out), err_(err) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!Execute(commands[i])) return kFailed;
    if (runner_.quitRequested()) {
      if (i + 1 < commands.size()) {
        err_ << "line " << commands[i + 1].line << ": " << commands[i + 1].source
             << ": the game quit during line " << commands[i].line << ", so the rest of the script cannot run\n";
        return kFailed;
      }
      out_ << "the game quit\n";
    }
  }
  return kPassed;
}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
  err_ << "line " << c.line << ": " << c.source << ": " << what << "\n";
  return false;
}

bool ScriptRunner::EnsureStarted(const ScriptCommand& c) {
  if (started_) return true;
  std::ostringstream why;
  if (!game_.Start(firstScene_, why)) {
    std::string message = why.str();
    if (!message.empty() && message.back() == '\n') message.pop_back();
    return Fail(c, "the run starts at scene \"" + firstScene_ + "\", which failed: " + message);
  }
  started_ = true;
  return true;
}

GameObject* ScriptRunner::FindObject(std::string_view name) const {
  World& w = game_.world();
  if (GameObject* o = w.Find(name)) return o;
  return w.Find(name, true);
}

bool ScriptRunner::RunFrames(int frames) {
  runner_.Run(frames);
  return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  World& world = game_.world();
  switch (c.kind) {
    case K::Scene: {
      std::ostringstream why;
      if (!game_.Start(c.name, why)) {
        std::string message = why.str();
        if (!message.empty() && message.back() == '\n') message.pop_back();
        return Fail(c, message);
      }
      started_ = true;
      return true;
    }
    case K::StoreGet:
      out_ << c.name << " = " << game_.store().GetInt(c.name) << "\n";
      return true;
    case K::StoreSet:
      try {
        game_.store().SetInt(c.name, c.value);
      } catch (const StoreError& e) {
        return Fail(c, e.what());
      }
      return true;
    case K::ExpectStore: {
      int32_t found = game_.store().GetInt(c.name);
      if (found == c.value) return true;
      return Fail(c, "found " + std::to_string(found));
    }
    default:
      break;
  }
  if (!EnsureStarted(c)) return false;

  switch (c.kind) {
    case K::Wait:
      return RunFrames(c.frames);
    case K::HoldKey:
      game_.input().KeyDown(c.key);
      RunFrames(c.frames);
      game_.input().KeyUp(c.key);
      return true;
    case K::Click:
    case K::Down: {
      const Button::Event e = c.kind == K::Click ? Button::Event::Click : Button::Event::PointerDown;
      Button* b = Button::Find(world, c.name, e);
      if (!b) {
        if (GameObject* o = world.Find(c.name, true); o && o->GetComponent<Button>())
          return Fail(c, "the button is not active (" + WhyInactive(*o) + ")");
        return Fail(c, "no active button is named or bound to operation \"" + c.name + "\"");
      }
      if (!b->CanReceive())
        return Fail(c, "the button \"" + b->gameObject()->name + "\" is " +
                           (b->interactable ? "switched off" : "not interactable"));
      if (c.kind == K::Click) b->Click();
      else b->PointerDown();
      return true;
    }
    case K::Up: {
      Button* b = Button::Find(world, c.name, Button::Event::PointerUp);
      if (!b) {
        // A button pressed and hidden since still takes its release.
        std::vector<Button*> all;
        world.FindAll(all, true);
        for (Button* candidate : all)
          if (candidate->isPressed() && (candidate->gameObject()->name == c.name ||
                                         candidate->HasOperation(c.name, Button::Event::PointerUp))) {
            b = candidate;
            break;
          }
      }
      if (!b) return Fail(c, "no active or pressed button is named or bound to operation \"" + c.name + "\"");
      b->PointerUp();
      return true;
    }
    case K::WaitForActive: {
      if (runner_.RunUntil([&] { return world.Find(c.name) != nullptr; }, c.frames)) return true;
      GameObject* o = world.Find(c.name, true);
      return Fail(c, "not active after " + std::to_string(runner_.framesRun()) + " frames in all; " +
                         (o ? WhyInactive(*o) : "there is no object of that name"));
    }
    case K::ExpectActive: {
      if (world.Find(c.name)) return true;
      GameObject* o = world.Find(c.name, true);
      return Fail(c, o ? "found it inactive: " + WhyInactive(*o) : "there is no object named \"" + c.name + "\"");
    }
    case K::ExpectInactive: {
      if (world.Find(c.name)) return Fail(c, "found it active");
      if (!world.Find(c.name, true)) return Fail(c, "there is no object named \"" + c.name + "\"");
      return true;
    }
    case K::ExpectInteractable:
    case K::ExpectUninteractable: {
      Button* b = Button::Find(world, c.name);
      if (!b) {
        GameObject* o = world.Find(c.name, true);
        return Fail(c, o && o->GetComponent<Button>() ? "the button is not active (" + WhyInactive(*o) + ")"
                                                      : "no active button is named or bound to operation \"" + c.name + "\"");
      }
      const bool want = c.kind == K::ExpectInteractable;
      if (b->interactable == want) return true;
      return Fail(c, std::string("found it ") + (b->interactable ? "interactable" : "uninteractable"));
    }
    case K::ExpectText: {
      GameObject* o = FindObject(c.name);
      if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
      Text* t = o->GetComponent<Text>();
      if (!t) t = o->GetComponentInChildren<Text>(true);
      if (!t) return Fail(c, "\"" + c.name + "\" has no text control");
      if (t->text == c.text) return true;
      return Fail(c, "found " + Quote(t->text));
    }
    case K::ExpectColour: {
      GameObject* o = FindObject(c.name);
      if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
      Graphic* g = o->GetComponent<Graphic>();
      if (!g) return Fail(c, "\"" + c.name + "\" has no coloured control (text or image)");
      const int found[4] = {Color::ToByte(g->color.r), Color::ToByte(g->color.g), Color::ToByte(g->color.b),
                            Color::ToByte(g->color.a)};
      bool same = true;
      for (int k = 0; k < 4; ++k) same = same && std::abs(found[k] - c.rgba[k]) <= kColourTolerance;
      if (same) return true;
      return Fail(c, "found " + std::to_string(found[0]) + " " + std::to_string(found[1]) + " " +
                         std::to_string(found[2]) + " " + std::to_string(found[3]));
    }
    case K::ExpectValue: {
      GameObject* o = FindObject(c.name);
      if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
      Slider* s = o->GetComponent<Slider>();
      if (!s) return Fail(c, "\"" + c.name + "\" has no slider");
      if (std::abs(static_cast<double>(s->value()) - c.number) <= kValueTolerance) return true;
      std::ostringstream found;
      found << "found " << s->value();
      return Fail(c, found.str());
    }
    case K::AutoplayLevel: {
      std::unique_ptr<Autoplayer> player = MakeAutoplayer();
      if (!player) return Fail(c, "autoplay is not available in this build");
      std::string message;
      if (!AutoplaySession::PlayRunningLevel(*player, game_, runner_, message)) return Fail(c, message);
      out_ << "autoplay: " << message << "\n";
      return true;
    }
    case K::Dump:
      Dump();
      return true;
    default:
      return Fail(c, "command not handled");
  }
}

namespace {

void DumpObject(std::ostream& out, const GameObject& o, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name;
  if (const Text* t = o.GetComponent<Text>()) out << " text=" << Quote(t->text);
  if (const Slider* s = o.GetComponent<Slider>())
    out << " value=" << s->value() << " (" << s->minValue() << ".." << s->maxValue() << ")";
  if (const Button* b = o.GetComponent<Button>()) {
    out << (b->interactable ? " button" : " button(uninteractable)");
    for (const std::string& op : b->operations()) out << " " << op;
  }
  if (const Graphic* g = o.GetComponent<Graphic>())
    out << " colour=" << int(Color::ToByte(g->color.r)) << "," << int(Color::ToByte(g->color.g)) << ","
        << int(Color::ToByte(g->color.b)) << "," << int(Color::ToByte(g->color.a));
  out << "\n";
  for (const GameObject* child : o.children())
    if (child->activeInHierarchy()) DumpObject(out, *child, depth + 1);
}

}  // namespace

void ScriptRunner::Dump() const {
  const World& world = game_.world();
  out_ << "scene " << game_.scenes().activeSceneName() << " (frame " << runner_.framesRun() << ")\n";
  for (const auto& o : world.objects())
    if (!o->IsDestroyed() && !o->parent() && o->activeInHierarchy()) DumpObject(out_, *o, 1);
}

}  // namespace furrow
