#pragma once
// Moves the keyboard or controller focus onto a button one step at a time, the way a player who
// knows the screen does with the arrows, the d-pad or Tab: the shortest run of presses from where
// the highlight is, looked at again after every press.

#include <utility>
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
  /// The first move of the shortest run of directional moves from `from` to `to`, or false
  /// when none gets there.
  bool FirstMove(ControlRouter& router, Button* from, const Button* to, ControlRouter::Direction& out);

  const Button* goal_ = nullptr;
  const Button* lastFocus_ = nullptr;
  bool moved_ = false;         // the last step was a directional move
  bool movesIgnored_ = false;  // one did not move the focus: only Tab from now on

  // Breadth-first search over where each move leads: the buttons met and how each was reached.
  std::vector<Button*> nodes_;
  std::vector<std::pair<int, ControlRouter::Direction>> via_;  // parent index, move from it
};

}  // namespace furrow
