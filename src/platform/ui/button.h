#pragma once
// A pressable control. Actions are bound by operation name, so a script can click "the button
// bound to operation NAME" and a dump can list what a button does. A click or a pointer-down
// reaches a button only while it is active in the hierarchy, its component enabled and it is
// interactable.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/shortcut.h"

namespace furrow {

class Graphic;
class World;

class Button : public Component {
 public:
  /// The three kinds of actions a button carries.
  enum class Event { Click, PointerDown, PointerUp };

  /// One bound action: the game operation's name and what it does.
  struct Action {
    std::string operation;
    std::function<void()> fn;
  };

  /// Tints multiplied into the target graphic's colour by state.
  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
  };

  /// Takes clicks and pointer-downs; a switched-off button is drawn with the disabled tint.
  bool interactable = true;
  ColorBlock colors;
  /// The key or controller role this button answers to (ShortcutBindings), if any.
  Shortcut shortcut = Shortcut::None;
  /// A stepping control (a browse arrow): pressed by a key or controller, it keeps the focus,
  /// where the player's next press goes, rather than handing it to a confirming button.
  bool keepsFocus = false;

  /// Binds a click action under an operation name (e.g. "InstructionsNextBtn").
  void AddOnClick(std::string operation, std::function<void()> fn);
  /// Binds an action to the finger or button going down on this button.
  void AddOnPointerDown(std::string operation, std::function<void()> fn);
  /// Binds an action to the finger or button going up after a press on this button.
  void AddOnPointerUp(std::string operation, std::function<void()> fn);
  /// Drops every bound action.
  void ClearActions();

  /// Runs the click actions in binding order when the button can receive; true if it did.
  bool Click();
  /// Marks the button pressed and runs the pointer-down actions when it can receive.
  bool PointerDown();
  /// Runs the pointer-up actions if the button was pressed (even if hidden since, so a held
  /// flag is always released) or can receive now; clears the pressed state.
  bool PointerUp();

  /// Active in the hierarchy, component enabled, interactable.
  bool CanReceive() const;
  /// Between a delivered pointer-down and its pointer-up.
  bool isPressed() const { return pressed_; }

  /// Names of every bound operation (any event), each once, in binding order.
  const std::vector<std::string>& operations() const { return operations_; }
  /// The actions bound to one event.
  const std::vector<std::unique_ptr<Action>>& actions(Event e) const { return lists_[static_cast<int>(e)]; }
  /// True when an action for `e` is bound under `operation`.
  bool HasOperation(std::string_view operation, Event e = Event::Click) const;

  /// The graphic this button tints: the one set, else the first Graphic on its own object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  /// The state tint now: disabled when not interactable, pressed while pressed, else normal.
  Color CurrentTint() const;

  /// The active button named `nameOrOperation`; else the active button bound to that operation
  /// for `e` (newest scene first, then creation order); nullptr when there is none.
  static Button* Find(const World& world, std::string_view nameOrOperation, Event e = Event::Click);

 private:
  void Add(Event e, std::string operation, std::function<void()> fn);
  bool Run(Event e);

  // unique_ptr so an action that binds another cannot move the one that is running.
  std::vector<std::unique_ptr<Action>> lists_[3];
  std::vector<std::string> operations_;
  Ref<Graphic> target_;
  bool pressed_ = false;
};

}  // namespace furrow
