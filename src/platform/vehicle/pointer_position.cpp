#include "platform/vehicle/pointer_position.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_router.h"

namespace furrow {

bool HeldPointerPosition(const Button& button, Vec2& out) {
  if (!button.isPressed()) return false;
  int pointer = -1;
  if (EventSystem* es = EventSystem::current.Get()) {
    for (int i = 0; i < EventSystem::kMaxPointers; ++i)
      if (es->pressedBy(i) == &button) {
        pointer = i;
        break;
      }
  }
  // Fingers are pointers of their own (PointerRouter), the mouse is pointer 0.
  for (const Touch& t : Input::touches())
    if (pointer < 0 || PointerRouter::PointerOfFinger(t.fingerId) == pointer) {
      out = {t.x, t.y};
      return true;
    }
  if (Input::GetMouseButton(0)) {
    const Vec3 m = Input::mousePosition();
    out = {m.x, m.y};
    return true;
  }
  return false;
}

}  // namespace furrow
