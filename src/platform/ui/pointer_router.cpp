/*
 * Turns this frame's mouse and touch edges into PointerDown and PointerUp calls on the current
 * EventSystem, and does nothing when either system is absent.
 */
#include "platform/ui/pointer_router.h"

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"

namespace furrow {

int PointerRouter::PointerOfFinger(int fingerId) {
  const int fingers = EventSystem::kMaxPointers - 1;
  // The second modulo brings a negative id into range: with 4 finger slots, -1 becomes 3 and so
  // pointer 4. Ids a multiple of the slot count apart share a pointer.
  return 1 + ((fingerId % fingers) + fingers) % fingers;
}

void PointerRouter::BeginFrame(World& world) {
  const InputSystem* input = world.GetSystem<InputSystem>();
  EventSystem* es = EventSystem::Current(world);
  if (!input || !es) return;
  const Vec2 at{input->pointerX(), input->pointerY()};
  if (input->buttonDown(0)) es->PointerDown(at, 0);
  if (input->buttonUp(0)) es->PointerUp(at, 0);
  for (const Touch& t : input->touches()) {
    if (t.phase == TouchPhase::Began) es->PointerDown({t.x, t.y}, PointerOfFinger(t.fingerId));
    else if (t.phase == TouchPhase::Ended) es->PointerUp({t.x, t.y}, PointerOfFinger(t.fingerId));
  }
}

}  // namespace furrow
