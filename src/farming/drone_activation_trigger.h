#pragma once
// The drone launch zone of the SUV-and-drone levels: the SUV reaching it is parked out of the
// scene and the player flies the drone from here on.

#include "platform/core/behaviour.h"

namespace furrow {

class DroneActivationTrigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
