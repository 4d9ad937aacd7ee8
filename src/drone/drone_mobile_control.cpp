#include "drone/drone_mobile_control.h"

#include "drone/hover_control.h"

namespace furrow {

namespace {
// A press with no drone flying (it is gone with its scene) has nothing to set.
void Set(bool HoverControl::*flag, bool value) {
  if (HoverControl* c = HoverControl::instance.Get()) c->*flag = value;
}
}  // namespace

void DroneMobileControl::LeftPressed() { Set(&HoverControl::LeftPressed, true); }
void DroneMobileControl::LeftReleased() { Set(&HoverControl::LeftPressed, false); }
void DroneMobileControl::RightPressed() { Set(&HoverControl::RightPressed, true); }
void DroneMobileControl::RightReleased() { Set(&HoverControl::RightPressed, false); }
void DroneMobileControl::RacePressed() { Set(&HoverControl::RacePressed, true); }
void DroneMobileControl::RaceReleased() { Set(&HoverControl::RacePressed, false); }
void DroneMobileControl::BreakPressed() { Set(&HoverControl::BreakPressed, true); }
void DroneMobileControl::BreakReleased() { Set(&HoverControl::BreakPressed, false); }

}  // namespace furrow
