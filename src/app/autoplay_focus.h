#pragma once
// Moves the keyboard or controller focus onto a button one step at a time, the way a player does
// with Tab, the arrows or the d-pad: look where the highlight is, step towards the button wanted,
// look again.

#include "platform/ui/control_router.h"

namespace furrow {

class Button;

class AutoplayFocus {
 public:
  enum class Step { Activate, Next, Up, Down, Left, Right };

  /// The next step towards `target` (a reachable button). `directions`: the arrows or d-pad move
  /// the focus now; `cycle`: a reading-order step (Tab) is at hand.
  Step Toward(ControlRouter& router, const Button& target, bool directions, bool cycle);

 private:
  const Button* goal_ = nullptr;
  const Button* lastFocus_ = nullptr;
  int steps_ = 0;
  bool lastDirectional_ = false;
  bool otherAxis_ = false;  // the preferred axis did not move the focus: try the other
};

}  // namespace furrow
