#pragma once
// The drone's on-screen hold buttons: finger down sets a flag of the live HoverControl, finger
// up clears it.

#include "platform/core/behaviour.h"

namespace furrow {

class DroneMobileControl : public Behaviour {
 public:
  /// Turn-left pressed / released.
  void LeftPressed();
  void LeftReleased();
  /// Turn-right pressed / released.
  void RightPressed();
  void RightReleased();
  /// Accelerate pressed / released.
  void RacePressed();
  void RaceReleased();
  /// Brake pressed / released.
  void BreakPressed();
  void BreakReleased();
};

}  // namespace furrow
