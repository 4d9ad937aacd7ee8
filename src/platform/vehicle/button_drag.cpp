/*
 * Attach connects the button's press and release to the control, and the owner then calls Follow
 * each frame to move the drag in between.
 */
#include "platform/vehicle/button_drag.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/vehicle/pointer_position.h"

namespace furrow {

void ButtonDrag::Attach(Behaviour& owner, Control& control, const char* operation) {
  Button* b = owner.gameObject()->GetComponent<Button>();
  if (!b) b = owner.gameObject()->AddComponent<Button>();
  button_ = b;
  // The owner holds this drag and is the control: while it lives, both do.
  Ref<Behaviour> self(&owner);
  b->AddOnPointerDown(operation, [self, this, &control] {
    if (!self) return;
    Button* pressed = button_.Get();
    Vec2 p;
    if (!pressed || !HeldPointerPosition(*pressed, p)) p = control.PressPoint();
    control.BeginDrag(p);
    // Set after BeginDrag, so a Stop() called from inside it does not cancel the following.
    following_ = true;
  });
  b->AddOnPointerUp(operation, [self, &control] {
    if (self) control.EndDrag();
  });
}

void ButtonDrag::Follow(Control& control) {
  if (!following_) return;
  Vec2 p;
  if (Button* b = button_.Get(); b && HeldPointerPosition(*b, p)) control.Drag(p);
  else control.EndDrag();
}

}  // namespace furrow
