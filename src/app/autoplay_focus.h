#pragma once
// Moves the keyboard or controller focus onto a button one step at a time, the way a player does
// with Tab, the arrows or the d-pad: look where the highlight is, step towards the button wanted,
// look again.

#include <vector>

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
  std::vector<const Button*> visited_;  // where the focus has been on the way to goal_
  int steps_ = 0;
  bool otherAxis_ = false;  // the longer axis went round in a circle: the shorter first
};

}  // namespace furrow
