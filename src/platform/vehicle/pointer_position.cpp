/*
 * Finds where a drag's pointer is now: the event system tells which pointer pressed the button,
 * then that finger is looked up among the touches, with the mouse as the fallback.
 */
#include "platform/vehicle/pointer_position.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_router.h"

namespace furrow {

bool HeldPointerPosition(const Button& button, Vec2& out) {
  if (!button.isPressed()) return false;
  int pointer = -1;
  if (EventSystem* es = EventSystem::Current(button.world())) {
    for (int i = 0; i < EventSystem::kMaxPointers; ++i)
      if (es->pressedBy(i) == &button) {
        pointer = i;
        break;
      }
  }
  // Fingers are pointers of their own (PointerRouter), the mouse is pointer 0.
  const Input input(button.world());
  // With no pointer on record (-1) the first touch is taken, whichever finger it is.
  for (const Touch& t : input.touches())
    if (pointer < 0 || PointerRouter::PointerOfFinger(t.fingerId) == pointer) {
      out = {t.x, t.y};
      return true;
    }
  if (input.GetMouseButton(0)) {
    const Vec3 m = input.mousePosition();
    out = {m.x, m.y};
    return true;
  }
  return false;
}

}  // namespace furrow
