#pragma once
// A script's hands: keys, a controller, a mouse tap and fingers, fed into the InputSystem exactly
// as the window feeds them, so the game's own bindings and pointer routing do the pressing. A tap
// or hold first checks that a finger could reach the button (shown, not covered, interactable)
// and refuses with the reason otherwise, as a player could not press it either.

#include <string>
#include <string_view>

#include "platform/core/vec2.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace furrow {

class GameObject;
class HeadlessRunner;
class InputSystem;
class World;

class ScriptInput {
 public:
  ScriptInput(World& world, InputSystem& input, HeadlessRunner& runner)
      : world_(world), input_(input), runner_(runner) {}

  /// Holds `key` for `frames` frames (at least one), lets go, and runs the frame that sees it up.
  void Press(Key key, int frames);
  /// Holds a controller button (down) or lets it go, for `frames` frames (at least one); a
  /// pressed button is let go afterwards. The controller counts as plugged in.
  void PadButtonFor(PadButton b, bool down, int frames);
  /// Holds a stick, trigger or tilt at `value` for `frames` frames, then rests it at 0. A tilt
  /// plugs in a controller that has a motion sensor.
  void PadAxisFor(PadAxis a, float value, int frames);
  /// A pointer press and release at the centre of the button `name` (a frame each). False,
  /// with the reason in `why`, when a finger could not press it.
  bool Tap(std::string_view name, std::string& why);
  /// One finger on each named button (`second` may be empty) for `frames` frames, then lifted.
  bool Hold(std::string_view first, std::string_view second, int frames, std::string& why);

  /// A press at `from` (window pixels) moved evenly by `by` over `frames` frames (at least one),
  /// then let go: with the mouse's primary button, or with a finger.
  void Drag(bool finger, Vec2 from, Vec2 by, int frames);

  /// Why an object that exists is not active: hidden itself, or its nearest hidden ancestor.
  static std::string WhyHidden(const GameObject& o);

 private:
  /// The centre of the button `name` on screen when a finger can reach it.
  bool ReachableCentre(std::string_view name, Vec2& centre, std::string& why);
  void Plug(bool tilt);
  /// Runs `frames` frames, at least one, unless the game quit.
  void RunAtLeastOne(int frames);

  World& world_;
  InputSystem& input_;
  HeadlessRunner& runner_;
};

}  // namespace furrow
