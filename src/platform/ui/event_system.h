#pragma once
// Routes the pointer to UI buttons and keeps the selected control. The newest enabled event
// system of a world is its Current one. Screen points are window pixels (top-left origin, y down), as Input
// reports them. The hit test finds the topmost raycast target (a Graphic with raycastTarget, or
// a Button) under the point across the root canvases in draw order; the press goes to the
// button on that object or above it, and only if that button can receive. An uninteractable
// button or a plain panel on top therefore swallows the press.

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"

namespace furrow {

class Button;
class Canvas;
class World;

class EventSystem : public Component {
 public:
  /// The live event system of `world` (the most recently enabled one), or nullptr.
  static EventSystem* Current(const World& world);
  /// Fingers tracked at once; pointer ids are 0..kMaxPointers-1.
  static constexpr int kMaxPointers = 10;

  /// The selected control, or nullptr when none is selected or it is no longer active.
  GameObject* selected() const;
  void SetSelected(GameObject* o);
  /// The control that keys or a controller moved to (drawn highlighted), or nullptr. A pointer
  /// press takes the focus away, so Enter never re-presses something clicked with the mouse.
  GameObject* focused() const { return focused_ ? selected() : nullptr; }
  void SetFocused(GameObject* o);

  /// Catches the pointer: a raycast-target graphic or a button, switched on, with a rectangle.
  static bool IsHitTarget(const GameObject& o);

  /// The button a press at `screenPoint` would reach, or nullptr (nothing there, blocked, or
  /// not receiving). Uses the world's screen size for the layout.
  Button* Raycast(Vec2 screenPoint);
  /// Something on screen catches a press at `screenPoint` (a button, a control, a panel), even
  /// one that does not receive it now.
  bool Covers(Vec2 screenPoint);
  /// Pointer pressed: selects what it hits (or clears the selection), delivers pointer-down.
  /// Returns the button pressed, or nullptr.
  Button* PointerDown(Vec2 screenPoint, int pointerId = 0);
  /// Pointer released: pointer-up to the button it pressed, then a click if released over that
  /// same button and it can still receive. Returns the button clicked, or nullptr.
  Button* PointerUp(Vec2 screenPoint, int pointerId = 0);
  /// The button a pointer holds down, or nullptr.
  Button* pressedBy(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool ValidPointer(int id);
  /// The topmost hit target under `screenPoint`, or nullptr.
  GameObject* TopHit(Vec2 screenPoint);

  Ref<GameObject> selected_;
  bool focused_ = false;
  std::array<Ref<Button>, kMaxPointers> pressed_{};
  std::vector<Canvas*> canvases_;  // scratch for the hit test, kept to avoid allocating
};

}  // namespace furrow
