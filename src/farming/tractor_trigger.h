#pragma once
// The getting-in point at the vehicle: the walking farmer reaching it swaps the on-foot controls
// and camera for the driving ones and arms the hitching point. Reacts once.

#include "platform/core/behaviour.h"

namespace furrow {

class TractorTrigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
