/*
 * Draws one random action at a time and plays it as input events with game frames run in between.
 * Act picks the action, and the helper it calls notes it in last_, sends the press, runs some
 * frames and sends the release. Actions that need a control fall back to a tap or a drag when none
 * can be used. Every choice comes from the one generator, so adding, removing or reordering a draw
 * changes all that follows for a given seed.
 */
#include "random/random_hands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"

namespace furrow::campaign {

namespace {

constexpr int kMouse = 0;
constexpr int kFinger = 0;

// Controls this player leaves alone: closing the game ends the run with nothing to hand over.
bool LeftAlone(const Button& b) { return b.gameObject()->name == "Exit"; }

// Keys a player reaches for, menus and driving alike.
constexpr std::array<Key, 17> kKeys = {Key::W, Key::A, Key::S, Key::D, Key::E, Key::R, Key::Space,
                                       Key::Escape, Key::Enter, Key::Tab, Key::UpArrow, Key::DownArrow,
                                       Key::LeftArrow, Key::RightArrow, Key::F1, Key::Backspace, Key::Q};

}  // namespace

// Both ends are included: Frames(1, 20) takes a remainder from 0 to 19 and adds 1. hi must not be
// below lo, or the remainder would be taken by zero or by a huge number.
int RandomHands::Frames(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1)); }

// Gathers the controls in reach afresh on each call, since earlier frames may have changed the
// screen, and returns null when none is left after the filter.
Button* RandomHands::AnyReachable() {
  ControlRouter router(world_);
  router.Reachables(reachable_);
  reachable_.erase(std::remove_if(reachable_.begin(), reachable_.end(), [](Button* b) { return LeftAlone(*b); }),
                   reachable_.end());
  if (reachable_.empty()) return nullptr;
  return reachable_[rng_() % reachable_.size()];
}

// The weights are the case labels out of 16: five for a tap on a control, two each for holding, a
// key press and driving, one for each of the rest, including plain waiting.
void RandomHands::Act() {
  // Taps are what moves a player between screens; the rest is what they do on each.
  switch (rng_() % 16) {
    case 0: case 1: case 2: case 3: case 4: Tap(); break;
    case 5: TapAnywhere(); break;
    case 6: case 7: HoldControl(); break;
    case 8: Drag(); break;
    case 9: case 10: PressKey(); break;
    case 11: case 12: DriveKeys(); break;
    case 13: Stick(); break;
    case 14: PadButton(); break;
    default:
      last_ = "waited";
      runner_.Run(Frames(1, 90));
      break;
  }
}

void RandomHands::Tap() {
  Button* b = AnyReachable();
  if (!b) return TapAnywhere();
  ControlRouter router(world_);
  ScreenRect r;
  if (!router.RectOf(*b->gameObject(), r)) return TapAnywhere();
  // The name and the rectangle are taken before any frame runs, because a frame may destroy the
  // button.
  last_ = "tapped " + b->gameObject()->name;
  const Vec2 at = r.center();
  input_.MouseAt(at.x, at.y);
  input_.MouseButton(kMouse, true);
  // A frame between press and release lets the game run once with the button down.
  runner_.Run(1);
  input_.MouseButton(kMouse, false);
  runner_.Run(Frames(1, 20));
}

void RandomHands::TapAnywhere() {
  const Vec2 size = world_.screenSize();
  // The lower bound of 1 keeps the remainder from dividing by zero on a screen with no size.
  const float x = static_cast<float>(rng_() % static_cast<uint32_t>(std::max(1.0f, size.x)));
  const float y = static_cast<float>(rng_() % static_cast<uint32_t>(std::max(1.0f, size.y)));
  last_ = "tapped the screen at (" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
  input_.MouseAt(x, y);
  input_.MouseButton(kMouse, true);
  runner_.Run(1);
  input_.MouseButton(kMouse, false);
  runner_.Run(1);
}

// Works like Tap, but through a touch instead of the mouse, and stays down for 2 to 180 frames.
void RandomHands::HoldControl() {
  Button* b = AnyReachable();
  if (!b) return Drag();
  ControlRouter router(world_);
  ScreenRect r;
  if (!router.RectOf(*b->gameObject(), r)) return Drag();
  last_ = "held " + b->gameObject()->name;
  const Vec2 at = r.center();
  input_.TouchDown(kFinger, at.x, at.y);
  runner_.Run(Frames(2, 180));
  input_.TouchUp(kFinger, at.x, at.y);
  runner_.Run(1);
}

void RandomHands::Drag() {
  const Vec2 size = world_.screenSize();
  float x = size.x * 0.5f, y = size.y * 0.5f;
  // The cast to int comes before the subtraction because the draw is unsigned: a remainder of 5
  // must give -15, not wrap round. The step is -20 to 20 across and -10 to 10 down, the same for
  // each frame of the drag.
  const float dx = static_cast<float>(static_cast<int>(rng_() % 41) - 20);
  const float dy = static_cast<float>(static_cast<int>(rng_() % 21) - 10);
  last_ = "dragged across the screen";
  input_.MouseAt(x, y);
  input_.MouseButton(kMouse, true);
  for (int i = Frames(5, 40); i > 0; --i) {
    x += dx, y += dy;
    // The game gets both the movement and the new position. The position isn't clamped, so 40
    // frames at 20 a frame end 800 from the centre, which may be off the screen.
    input_.MouseMove(dx, dy);
    input_.MouseAt(x, y);
    runner_.Run(1);
  }
  input_.MouseButton(kMouse, false);
  runner_.Run(1);
}

void RandomHands::PressKey() {
  const Key k = kKeys[rng_() % kKeys.size()];
  last_ = "pressed " + std::string(KeyName(k));
  input_.KeyDown(k);
  runner_.Run(Frames(1, 30));
  input_.KeyUp(k);
  runner_.Run(1);
}

void RandomHands::DriveKeys() {
  // One drive in four uses S in place of W.
  const Key pedal = rng_() % 4 == 0 ? Key::S : Key::W;
  const int turn = static_cast<int>(rng_() % 3);  // none, left, right
  last_ = std::string("drove with ") + std::string(KeyName(pedal)) + (turn == 1 ? "+a" : turn == 2 ? "+d" : "");
  input_.KeyDown(pedal);
  if (turn == 1) input_.KeyDown(Key::A);
  if (turn == 2) input_.KeyDown(Key::D);
  runner_.Run(Frames(10, 300));
  input_.KeyUp(pedal);
  // Both turn keys are released whichever was pressed, so neither can stay down.
  input_.KeyUp(Key::A);
  input_.KeyUp(Key::D);
  runner_.Run(1);
}

void RandomHands::Stick() {
  // The controller stays connected for later actions; whether it has tilt is an even chance.
  if (!input_.padConnected()) input_.SetPadConnected(true, rng_() % 2 == 0);
  const auto axis = static_cast<PadAxis>(rng_() % kPadAxisCount);
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  // Triggers run from 0 to 1, other axes from -1 to 1: a draw of 150 gives 0.5 on a stick.
  const float value = trigger ? static_cast<float>(rng_() % 101) / 100.0f
                              : static_cast<float>(static_cast<int>(rng_() % 201) - 100) / 100.0f;
  last_ = "moved the controller's " + std::string(PadAxisName(axis));
  // A controller without tilt can't move that axis, so it is connected again with tilt first.
  if (axis == PadAxis::Tilt && !input_.padHasTilt()) input_.SetPadConnected(true, true);
  input_.SetPadAxis(axis, value);
  runner_.Run(Frames(5, 240));
  input_.SetPadAxis(axis, 0.0f);
  runner_.Run(1);
}

void RandomHands::PadButton() {
  if (!input_.padConnected()) input_.SetPadConnected(true, false);
  // The qualifier is needed because inside this class the plain name PadButton means the method.
  const auto b = static_cast<furrow::PadButton>(rng_() % kPadButtonCount);
  last_ = "pressed the controller's " + std::string(PadButtonName(b));
  input_.PadButtonEvent(b, true);
  runner_.Run(Frames(1, 20));
  input_.PadButtonEvent(b, false);
  runner_.Run(1);
}

void RandomHands::LetGo() {
  input_.ReleaseAll();
  runner_.Run(1);
}

}  // namespace furrow::campaign
