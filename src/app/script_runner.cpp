/*
 * Carries out parsed script commands one at a time against the running game and stops at the first
 * that fails. Run hands each command to Execute, which deals first with the kinds that need no
 * running scene (a scene start, store access) and then has EnsureStarted boot the first scene
 * before the others. A failing command reports through Fail, whose false return travels straight
 * back to Run. Two pieces of state link commands: marks_ keeps poses for CheckMark to compare
 * later, and changedAtFrame_ tells a wait that the game was changed since its last frame.
 */
#include "app/script_runner.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "app/autoplay_session.h"
#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_services.h"
#include "platform/services/mini_map.h"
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
// Counted in byte steps for each channel, so a channel asked to be 128 passes at 127, 128 or 129.
constexpr int kColourTolerance = 1;

// Puts text in quotes for messages and the dump, so that leading or trailing spaces and an empty
// text can be seen. Quotes and backslashes get a backslash before them; line breaks go through
// unchanged.
std::string Quote(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Compass heading of the object's forward, degrees: what a player sees as turning, whatever the
// body's lean.
float Heading(const GameObject& o) {
  // The height part of the forward vector is dropped. The angle is 0 along +z and 90 along +x, and
  // runs from -180 to 180; the factor turns radians into degrees.
  const Vec3 f = o.transform.forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace
ScriptRunner::ScriptRunner(GameBootstrap& game, HeadlessRunner& runner, std::string firstScene, std::ostream& out,
                           std::ostream& err)
    : game_(game),
      runner_(runner),
      firstScene_(std::move(firstScene)),
      out_(out),
      err_(err),
      hands_(game.world(), game.input(), runner) {}

// The quit flag is looked at after each command. A quit during the last command is a pass; with
// commands left it is a failure, reported against the first one that could not run: a quit during
// the third of five names the fourth.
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

// Returns false in every case, so that a command can report and fail in one return statement.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
  err_ << "line " << c.line << ": " << c.source << ": " << what << "\n";
  return false;
}

// Starts the first scene once, when a command first needs it. A failed start leaves started_ false
// and has already been reported, so the caller just returns false.
bool ScriptRunner::EnsureStarted(const ScriptCommand& c) {
  if (started_) return true;
  std::ostringstream why;
  if (!game_.Start(firstScene_, why)) {
    std::string message = why.str();
    // Fail ends the line itself, so the newline that came with the reason is taken off.
    if (!message.empty() && message.back() == '\n') message.pop_back();
    return Fail(c, "the run starts at scene \"" + firstScene_ + "\", which failed: " + message);
  }
  started_ = true;
  // No frame has run since the start, so a wait for an active object must run one before it looks.
  changedAtFrame_ = runner_.framesRun();
  return true;
}

GameObject* ScriptRunner::FindObject(std::string_view name) const {
  World& w = game_.world();
  if (GameObject* o = w.Find(name)) return o;
  // The second search takes inactive objects too, so that a text, colour or value can be checked,
  // and a mark set, while the object is hidden.
  return w.Find(name, true);
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  World& world = game_.world();
  // The kinds in this first switch work without a running scene and return from here. They must
  // stay ahead of EnsureStarted, or a store command at the top of a script would act only after
  // the first scene had started.
  switch (c.kind) {
    case K::Scene: {
      std::ostringstream why;
      changedAtFrame_ = runner_.framesRun();
      // As the loader does: a scene started from a paused one runs.
      world.time().timeScale = 1.0f;
      if (!game_.Start(c.name, why)) {
        std::string message = why.str();
        if (!message.empty() && message.back() == '\n') message.pop_back();
        return Fail(c, message);
      }
      // Keeps EnsureStarted from starting the first scene over this one at the next command.
      started_ = true;
      return true;
    }
    case K::StoreGet:
      out_ << c.name << " = " << game_.store().GetInt(c.name) << "\n";
      return true;
    case K::StoreSet:
      // The write is treated as a change to what the game shows, like a click, even if it then
      // fails.
      changedAtFrame_ = runner_.framesRun();
      // A refused write becomes a failure of this line with the store's own reason, instead of an
      // exception that leaves Run.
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
  // The kinds below all need a running scene.
  if (!EnsureStarted(c)) return false;

  switch (c.kind) {
    case K::Wait:
      runner_.Run(c.frames);
      return true;
    // The key goes down before the frames and up after the last of them. No frame is run after the
    // release here, that is left to later commands.
    case K::HoldKey:
      game_.input().KeyDown(c.key);
      runner_.Run(c.frames);
      game_.input().KeyUp(c.key);
      return true;
    case K::Click:
    case K::Down: {
      // Click and down share all their checks; the event decides which bindings count when the
      // name is that of an operation.
      const Button::Event e = c.kind == K::Click ? Button::Event::Click : Button::Event::PointerDown;
      Button* b = Button::Find(world, c.name, e);
      if (!b) {
        // Looks again among inactive objects only to give a better reason. This search goes by
        // object name, so a hidden button asked for by its operation gets the general message
        // below.
        if (GameObject* o = world.Find(c.name, true); o && o->GetComponent<Button>())
          return Fail(c, "the button is not active (" + ScriptInput::WhyHidden(*o) + ")");
        return Fail(c, "no active button is named or bound to operation \"" + c.name + "\"");
      }
      // A button can be interactable and still refuse input; the message keeps the two cases
      // apart.
      if (!b->CanReceive())
        return Fail(c, "the button \"" + b->gameObject()->name + "\" is " +
                           (b->interactable ? "switched off" : "not interactable"));
      // The button is called directly, between frames, and no frame is run here.
      changedAtFrame_ = runner_.framesRun();
      if (c.kind == K::Click) b->Click();
      else b->PointerDown();
      return true;
    }
    case K::Up: {
      Button* b = Button::Find(world, c.name, Button::Event::PointerUp);
      if (!b) {
        // A button pressed and hidden since still takes its release.
        std::vector<Button*> all;
        // Inactive buttons are included. The first one that is pressed and fits by name or by
        // release operation takes the release; a hidden button that is not pressed is passed over.
        world.FindAll(all, true);
        for (Button* candidate : all)
          if (candidate->isPressed() && (candidate->gameObject()->name == c.name ||
                                         candidate->HasOperation(c.name, Button::Event::PointerUp))) {
            b = candidate;
            break;
          }
      }
      if (!b) return Fail(c, "no active or pressed button is named or bound to operation \"" + c.name + "\"");
      changedAtFrame_ = runner_.framesRun();
      b->PointerUp();
      return true;
    }
    case K::Press:
      hands_.Press(c.key, c.frames);
      return true;
    case K::Pad:
      // For an axis the value is passed on as it is; for a button any value but zero means
      // pressed.
      if (c.padIsAxis) hands_.PadAxisFor(c.padAxis, c.padValue, c.frames);
      else hands_.PadButtonFor(c.padButton, c.padValue != 0.0f, c.frames);
      return true;
    case K::Tap:
    case K::Hold: {
      std::string why;
      // The reason is used only when the gesture fails; on success it is dropped.
      const bool done = c.kind == K::Tap ? hands_.Tap(c.name, why) : hands_.Hold(c.name, c.secondName, c.frames, why);
      return done || Fail(c, why);
    }
    case K::Drag: {
      const Vec2 screen = world.screenSize();
      // The start is given in fractions of the screen and scaled here, the distance is passed on
      // unscaled. On a 1280 by 720 screen, a start of 0.5 0.5 becomes 640 360.
      hands_.Drag(c.dragFinger, {c.dragFrom[0] * screen.x, c.dragFrom[1] * screen.y}, {c.dragBy[0], c.dragBy[1]},
                  c.frames);
      return true;
    }
    case K::WaitForActive: {
      // Only what a finished frame showed counts: a player taps what was drawn.
      int budget = c.frames;
      // The frame run here comes out of the budget: a wait of 60 right after a click runs one
      // frame and leaves 59 for the search. With a budget of 0 none is run and the object is
      // looked up as things stand.
      if (changedAtFrame_ == runner_.framesRun() && budget > 0) budget -= runner_.Run(1);
      if (runner_.RunUntil([&] { return world.Find(c.name) != nullptr; }, budget)) return true;
      // Tells an object that exists but is hidden from one that does not exist.
      GameObject* o = world.Find(c.name, true);
      return Fail(c, "not active after " + std::to_string(runner_.framesRun()) + " frames in all; " +
                         (o ? ScriptInput::WhyHidden(*o) : "there is no object of that name"));
    }
    case K::ExpectActive: {
      if (world.Find(c.name)) return true;
      GameObject* o = world.Find(c.name, true);
      return Fail(c, o ? "found it inactive: " + ScriptInput::WhyHidden(*o) : "there is no object named \"" + c.name + "\"");
    }
    case K::ExpectInactive: {
      if (world.Find(c.name)) return Fail(c, "found it active");
      // A missing object fails the check, so a misspelt name cannot pass for an inactive object.
      if (!world.Find(c.name, true)) return Fail(c, "there is no object named \"" + c.name + "\"");
      return true;
    }
    case K::ExpectInteractable:
    case K::ExpectUninteractable: {
      // Both checks need an active button. A hidden one fails even when uninteractable is what was
      // asked for.
      Button* b = Button::Find(world, c.name);
      if (!b) {
        GameObject* o = world.Find(c.name, true);
        return Fail(c, o && o->GetComponent<Button>() ? "the button is not active (" + ScriptInput::WhyHidden(*o) + ")"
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
      // The object's own text comes first, then one among its children, hidden ones included, so a
      // button can be checked by its own name when the label sits below it. The comparison is
      // exact.
      if (!t) t = o->GetComponentInChildren<Text>(true);
      if (!t) return Fail(c, "\"" + c.name + "\" has no text control");
      if (t->text == c.text) return true;
      return Fail(c, "found " + Quote(t->text));
    }
    case K::ExpectColour: {
      GameObject* o = FindObject(c.name);
      if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
      // A control's colour, or else the tint of the object's look in the world.
      const Color* colour = nullptr;
      if (Graphic* g = o->GetComponent<Graphic>()) colour = &g->color;
      else if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) colour = &r->color;
      if (!colour) return Fail(c, "\"" + c.name + "\" has no coloured control (text or image) and no look");
      // Compared as bytes, alpha included. Asked for 255 128 0 255, a found 254 129 0 255 passes,
      // while 253 in the first channel fails.
      const int found[4] = {Color::ToByte(colour->r), Color::ToByte(colour->g), Color::ToByte(colour->b),
                            Color::ToByte(colour->a)};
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
    case K::Mark: {
      GameObject* o = FindObject(c.name);
      if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
      // Marks are kept by name, and marking a name again replaces its earlier pose. The check
      // looks the name up afresh, so it compares whichever object bears the name by then.
      marks_[c.name] = {o->transform.position(), Heading(*o)};
      return true;
    }
    case K::ExpectMoved:
    case K::ExpectStill:
    case K::ExpectTurned:
      return CheckMark(c);
    case K::ExpectMiniMap: {
      MiniMap* map = MiniMap::instance.Get();
      // A mini map that exists but is hidden counts as none.
      if (!map || !map->gameObject()->activeInHierarchy()) return Fail(c, "there is no mini map on screen");
      const GameObject* followed = map->target.Get();
      if (followed && followed->name == c.name) return true;
      return Fail(c, followed ? "it follows \"" + followed->name + "\"" : "it follows nothing");
    }
    case K::AutoplayLevel: {
      // An input name that is not recognised falls back to Names.
      std::unique_ptr<Autoplayer> player =
          MakeAutoplayer(AutoplayInputFromName(c.input).value_or(AutoplayInput::Names), game_.world());
      if (!player) return Fail(c, "autoplay is not available in this build");
      std::string message;
      // A number above zero plays for that many seconds; otherwise the running level is handed to
      // AutoplaySession.
      if (c.number > 0) {
        // A while of play, then the controls are let go as a player would.
        player->BeginLevel(game_.world());
        for (int i = 0, n = HeadlessRunner::FramesFor(c.number); i < n; ++i) {
          // The player acts before each step, so its input is in place for that frame. Once it
          // reports that it has finished, no further frame is run.
          Autoplayer::Status st = player->BeforeFrame(game_.world());
          if (st == Autoplayer::Status::Failed) return Fail(c, "the automated player failed: " + player->message());
          if (st == Autoplayer::Status::Finished) break;
          runner_.Step();
        }
        player->LetGo(game_.world());
        out_ << "autoplay: played " << c.number << " s\n";
        return true;
      }
      // The message holds the reason on failure and the result on success.
      if (!AutoplaySession::PlayRunningLevel(*player, game_, runner_, message)) return Fail(c, message);
      out_ << "autoplay: " << message << "\n";
      return true;
    }
    case K::Dump:
      Dump();
      return true;
    // A kind without a case fails, so that it cannot pass unnoticed.
    default:
      return Fail(c, "command not handled");
  }
}

// Compares the object's pose now with its mark. Only the net change counts: walking out and back
// reads as no movement, and a full circle as no turn.
bool ScriptRunner::CheckMark(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  GameObject* o = FindObject(c.name);
  if (!o) return Fail(c, "there is no object named \"" + c.name + "\"");
  auto mark = marks_.find(c.name);
  if (mark == marks_.end()) return Fail(c, "no 'mark " + c.name + "' came before");
  std::ostringstream found;
  // Three significant digits: 12.345 is printed as 12.3.
  found.precision(3);
  if (c.kind == K::ExpectTurned) {
    // The sign is dropped, so turning left or right counts alike.
    const float turned = std::abs(angles::DeltaAngle(mark->second.yaw, Heading(*o)));
    if (turned >= c.number) return true;
    found << "it turned " << turned << " degrees since the mark";
    return Fail(c, found.str());
  }
  const float moved = (o->transform.position() - mark->second.position).Length();
  // One comparison serves both kinds, as still is the opposite of moved. With a limit of 0.5, a
  // distance of 0.7 passes moved and fails still; exactly 0.5 counts as moved.
  if ((c.kind == K::ExpectMoved) == (moved >= c.number)) return true;
  found << "it moved " << moved << " m since the mark";
  return Fail(c, found.str());
}

namespace {

// Prints one object per line, two spaces deeper for each level, then its active children. An
// inactive child is left out with everything below it.
void DumpObject(std::ostream& out, const GameObject& o, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name;
  if (const Text* t = o.GetComponent<Text>()) out << " text=" << Quote(t->text);
  if (const Slider* s = o.GetComponent<Slider>())
    out << " value=" << s->value() << " (" << s->minValue() << ".." << s->maxValue() << ")";
  if (const Button* b = o.GetComponent<Button>()) {
    out << (b->interactable ? " button" : " button(uninteractable)");
    for (const std::string& op : b->operations()) out << " " << op;
  }
  // The casts make the channels print as numbers; a byte-sized type would go to the stream as a
  // character.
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
  // The world's list holds children as well as roots. Only roots are taken here, since DumpObject
  // reaches the rest and they would otherwise appear twice.
  for (const auto& o : world.objects())
    if (!o->IsDestroyed() && !o->parent() && o->activeInHierarchy()) DumpObject(out_, *o, 1);
}

}  // namespace furrow
