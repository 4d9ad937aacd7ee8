#pragma once
// The field entrance: the tractor's rear hitch reaching it stops the tractor and plays the field
// introduction. Reacts once.

#include "platform/core/behaviour.h"

namespace furrow {

class FieldInfoTrigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
