#include "drone/hover_control.h"

#include "drone/hover_orientation.h"
#include "drone/movement_engine.h"

namespace furrow {

// From the moment the drone is shown: its hold buttons may be pressed before it has started.
void HoverControl::Awake() { instance = this; }

void HoverControl::OnEnable() { instance = this; }

void HoverControl::Start() { instance = this; }

void HoverControl::Update() {
  // Left wins over right, accelerate over brake.
  if (HoverOrientation* o = Orientation.Get()) o->Turn = LeftPressed ? -1.0f : (RightPressed ? 1.0f : 0.0f);
  if (MovementEngine* m = Movement.Get()) m->Thrust = RacePressed ? 1.0f : (BreakPressed ? -1.0f : 0.0f);
}

}  // namespace furrow
