#pragma once
// The petrol pump: the vehicle body reaching it stops the vehicle and opens the refuelling panel
// 0.6 s later. Reacts once.

#include "platform/core/behaviour.h"

namespace furrow {

class Petrolpump_Trigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  /// Puts the panel in its choosing state at once and shows it 0.6 s later.
  Routine OpenPetrolPanel();
};

}  // namespace furrow
