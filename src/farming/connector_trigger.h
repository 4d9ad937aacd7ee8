#pragma once
// The hitching point: the tractor's rear hitch backing into it hitches `Machine`, freezes the
// tractor and starts the after-hitch instructions.

#include <string>

#include "platform/core/behaviour.h"

namespace furrow {

class Connector_Trigger : public Behaviour {
 public:
  /// The machine kind this point hitches (one of the six kinds, case-sensitive).
  std::string Machine;

  void OnTriggerEnter(Collider& other) override;

 private:
  /// Opens the instruction panel half a second after the hitch, then hides the point.
  Routine ShowInstructionsAfterHitch();
};

}  // namespace furrow
