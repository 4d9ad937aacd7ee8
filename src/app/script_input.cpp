/*
 * Turns script actions into input events with game frames run between them, so that the game sees
 * a press, then a hold, then a release. Each action feeds its events into the InputSystem and then
 * lets the HeadlessRunner advance; the last frame of a press lets the game notice the release. Tap
 * and Hold first ask ReachableCentre for a point and send nothing when it refuses.
 */
#include "app/script_input.h"

#include <algorithm>

#include "app/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"

namespace furrow {

namespace {
constexpr int kMouseButton = 0;
constexpr int kFirstFinger = 0;
}  // namespace

std::string ScriptInput::WhyHidden(const GameObject& o) {
  if (!o.activeSelf()) return "it is hidden itself";
  // Walks upwards from the object, so with several hidden ancestors the nearest one is named.
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (!p->activeSelf()) return "its parent \"" + p->name + "\" is hidden";
  return "it is hidden";
}

// With zero frames the press and the release would fall between the same two frames, and the game
// could miss both.
void ScriptInput::RunAtLeastOne(int frames) { runner_.Run(std::max(frames, 1)); }

void ScriptInput::Press(Key key, int frames) {
  input_.KeyDown(key);
  RunAtLeastOne(frames);
  input_.KeyUp(key);
  runner_.Run(1);
}

void ScriptInput::Plug(bool tilt) {
  // Plugging in again only to add the sensor: a stick-only controller stays as it is.
  if (input_.padConnected() && (!tilt || input_.padHasTilt())) return;
  // A sensor already reported is passed on, so plugging in for a button or a stick does not take
  // it away.
  input_.SetPadConnected(true, tilt || input_.padHasTilt());
}

void ScriptInput::PadButtonFor(PadButton b, bool down, int frames) {
  Plug(false);
  input_.PadButtonEvent(b, down);
  RunAtLeastOne(frames);
  // A release has no counterpart to undo, so it ends after its frames; a press goes on to let go
  // and run one more frame.
  if (!down) return;
  input_.PadButtonEvent(b, false);
  runner_.Run(1);
}

void ScriptInput::PadAxisFor(PadAxis a, float value, int frames) {
  Plug(a == PadAxis::Tilt);
  input_.SetPadAxis(a, value);
  RunAtLeastOne(frames);
  input_.SetPadAxis(a, 0.0f);
  runner_.Run(1);
}

bool ScriptInput::ReachableCentre(std::string_view name, Vec2& centre, std::string& why) {
  Button* b = Button::Find(world_, name);
  if (!b) {
    // This second lookup serves the message alone: it tells a button that exists but is hidden
    // from a name that matches nothing.
    if (GameObject* o = world_.Find(name, true); o && o->GetComponent<Button>()) {
      why = "\"" + std::string(name) + "\" is hidden (" + WhyHidden(*o) + ")";
      return false;
    }
    why = "no active button is named or bound to operation \"" + std::string(name) + "\"";
    return false;
  }
  ControlRouter router(world_);
  if (std::string reason = router.WhyUnreachable(*b); !reason.empty()) {
    why = "a finger cannot press \"" + b->gameObject()->name + "\": " + reason;
    return false;
  }
  ScreenRect r;
  router.RectOf(*b->gameObject(), r);
  centre = r.center();
  return true;
}

bool ScriptInput::Tap(std::string_view name, std::string& why) {
  Vec2 at;
  if (!ReachableCentre(name, at, why)) return false;
  input_.MouseAt(at.x, at.y);
  input_.MouseButton(kMouseButton, true);
  runner_.Run(1);
  input_.MouseButton(kMouseButton, false);
  runner_.Run(1);
  return true;
}

void ScriptInput::Drag(bool finger, Vec2 from, Vec2 by, int frames) {
  // The press and the release each get a frame of their own besides the steps. Moving by 120
  // pixels over 4 frames gives 30 pixels a frame and 6 frames in all; with 0 frames the whole
  // distance is covered in one step.
  const int steps = frames > 0 ? frames : 1;
  if (finger) input_.TouchDown(kFirstFinger, from.x, from.y);
  else {
    input_.MouseAt(from.x, from.y);
    input_.MouseButton(kMouseButton, true);
  }
  runner_.Run(1);
  Vec2 at = from;
  for (int i = 0; i < steps; ++i) {
    const Vec2 step{by.x / static_cast<float>(steps), by.y / static_cast<float>(steps)};
    at = {at.x + step.x, at.y + step.y};
    if (finger) input_.TouchMove(kFirstFinger, at.x, at.y);
    else {
      // The mouse reports both the relative step and the new position, while a finger has its
      // position alone.
      input_.MouseMove(step.x, step.y);
      input_.MouseAt(at.x, at.y);
    }
    runner_.Run(1);
  }
  if (finger) input_.TouchUp(kFirstFinger, at.x, at.y);
  else input_.MouseButton(kMouseButton, false);
  runner_.Run(1);
}

bool ScriptInput::Hold(std::string_view first, std::string_view second, int frames, std::string& why) {
  Vec2 at[2];
  const int fingers = second.empty() ? 1 : 2;
  if (!ReachableCentre(first, at[0], why)) return false;
  // Both buttons are checked before any finger goes down, so a refusal leaves no finger on the
  // screen.
  if (fingers == 2 && !ReachableCentre(second, at[1], why)) return false;
  for (int f = 0; f < fingers; ++f) input_.TouchDown(kFirstFinger + f, at[f].x, at[f].y);
  RunAtLeastOne(frames);
  for (int f = 0; f < fingers; ++f) input_.TouchUp(kFirstFinger + f, at[f].x, at[f].y);
  runner_.Run(1);
  return true;
}

}  // namespace furrow
