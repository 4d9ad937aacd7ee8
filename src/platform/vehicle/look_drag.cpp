/*
 * Sums one frame's look movement from a mouse drag, one tracked finger and the right stick. Which
 * drag counts is remembered between calls, so Read should run once per frame.
 */
#include "platform/vehicle/look_drag.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/stick_dead_zone.h"

namespace furrow {

namespace {
bool Free(const World& world, Vec2 at) {
  EventSystem* events = EventSystem::Current(world);
  return events == nullptr || !events->Covers(at);
}
}  // namespace

Vec2 LookDrag::Read(const World& world) {
  const Input in(world);
  Vec2 look{0.0f, 0.0f};

  if (in.GetMouseButtonDown(0)) {
    const Vec3 at = in.mousePosition();
    // Decided only at the press: a drag begun on covered screen stays ignored after it leaves that
    // area, and one begun outside goes on over it.
    mouseDragging_ = Free(world, {at.x, at.y});
  } else if (!in.GetMouseButton(0)) {
    mouseDragging_ = false;
  }
  if (mouseDragging_) look = {in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")};

  bool fingerSeen = false;
  for (const Touch& t : in.touches()) {
    if (finger_ < 0 && t.phase == TouchPhase::Began && Free(world, {t.x, t.y})) finger_ = t.fingerId;
    if (t.fingerId != finger_) continue;
    fingerSeen = true;
    // A finger moves the pointer too, but only a mouse button makes the mouse drag: no double count.
    look.x += t.deltaX * Input::mouseSensitivity;
    look.y -= t.deltaY * Input::mouseSensitivity;  // the screen counts y downwards
    if (t.phase == TouchPhase::Ended) finger_ = -1;
  }
  // A finger that vanishes without an Ended touch is released here, or no later finger could take
  // over.
  if (!fingerSeen) finger_ = -1;

  if (const InputSystem* s = world.GetSystem<InputSystem>()) {
    // The stick gives a rate, so it is scaled by time, unlike the mouse and finger movements.
    // Unscaled time keeps it independent of the game's time scale.
    const float dt = world.time().unscaledDeltaTime;
    look.x += ApplyDeadZone(s->padAxis(PadAxis::RightX)) * stickSpeed * dt;
    look.y += ApplyDeadZone(s->padAxis(PadAxis::RightY)) * stickSpeed * dt;
  }
  return look;
}

}  // namespace furrow
