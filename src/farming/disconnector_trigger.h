#pragma once
// The unhitching point: the vehicle body reaching it leaves the machine where it first stood,
// arms the parking place and starts the after-unhitch instructions.

#include "platform/core/behaviour.h"

namespace furrow {

class Disconnector_Trigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  /// Opens the instruction panel and restores the tractor's own framing half a second later.
  Routine ShowInstructionsAfterUnhitch();
};

}  // namespace furrow
