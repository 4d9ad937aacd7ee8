#pragma once
// The parking place: the vehicle body reaching it stops the vehicle and completes the level.

#include "platform/core/behaviour.h"

namespace furrow {

class TractorParking_Trigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
