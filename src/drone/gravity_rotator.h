#pragma once
// A gravity zone: while something is inside, gravity points along world +z.

#include "platform/core/behaviour.h"

namespace furrow {

class GravityRotator : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace furrow
