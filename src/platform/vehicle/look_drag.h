#pragma once
// What the player does to look round this frame, in "Mouse X"/"Mouse Y" units: a mouse drag or a
// finger drag that began away from every on-screen control and panel (those keep their presses),
// and the controller's right stick. Moving the mouse without a button held looks nowhere, so
// reaching for a button does not swing the view.

#include "platform/core/vec2.h"

namespace furrow {

class World;

class LookDrag {
 public:
  /// Units a second at full stick travel (the stick has no movement of its own to measure).
  float stickSpeed = 120.0f;

  /// This frame's look movement (x right, y up); call once a frame.
  Vec2 Read(const World& world);

 private:
  bool mouseDragging_ = false;
  int finger_ = -1;  // the finger that looks round, or none
};

}  // namespace furrow
