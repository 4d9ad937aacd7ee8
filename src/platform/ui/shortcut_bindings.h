#pragma once
// Keys and controller buttons acting on what the screen shows: each binding presses, holds or
// moves the focus to a reachable button (ControlRouter), never one that is hidden or covered. The
// program gives the table; this runs it once a frame, after the InputSystem.

#include <span>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/ui/shortcut.h"

namespace furrow {

class Button;
class InputSystem;

struct ShortcutBinding {
  enum class Source : uint8_t {
    Key,        // code: Key
    PadButton,  // code: PadButton
    PadPlus,    // code: PadAxis pushed past half way positive
    PadMinus,   // code: PadAxis pushed past half way negative
  };
  enum class Action : uint8_t {
    Press,          // click the topmost reachable button marked `shortcut`
    Hold,           // pointer down on it while held, up when let go
    PressFocused,   // click the focused button, when one is focused and reachable
    FocusUp, FocusDown, FocusLeft, FocusRight,  // move the focus on screen
    FocusNext, FocusPrevious,                   // move the focus in reading order
  };
  Source source = Source::Key;
  int code = 0;
  Action action = Action::Press;
  Shortcut shortcut = Shortcut::None;
  /// Only while no driving, walking or flying control reads the movement axes (arrow keys).
  bool onlyWhenAxesFree = false;
};

class ShortcutBindings : public WorldSystem {
 public:
  /// Bindings of one source run in table order; the first that acts uses up the press.
  explicit ShortcutBindings(std::span<const ShortcutBinding> table);

  void BeginFrame(World& world) override;
  /// Lets go of every hold (the window lost focus, a replay ends).
  void ReleaseHolds();

 private:
  bool Went(const InputSystem& in, const ShortcutBinding& b, bool down);
  bool Act(World& world, const ShortcutBinding& b, size_t index);

  std::vector<ShortcutBinding> table_;
  std::vector<Ref<Button>> held_;       // per binding: the button a Hold pressed
  std::vector<bool> axisHeld_;          // per binding: a stick past its threshold
  std::vector<bool> usedThisFrame_;     // per binding: its source's press was taken already
};

}  // namespace furrow
