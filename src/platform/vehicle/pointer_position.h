#pragma once
// Where the pointer that holds a button down is now, so drag controls (steering wheel, joystick)
// can follow a finger or the mouse after the event system delivered the press.

#include "platform/core/vec2.h"

namespace furrow {

class Button;

/// The window-pixel position of the pointer holding `button` down: the touch with that pointer's
/// id if one is on the screen, else the mouse while its primary button is held. False when no
/// pointer holds the button.
bool HeldPointerPosition(const Button& button, Vec2& out);

}  // namespace furrow
