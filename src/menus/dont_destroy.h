#pragma once
// Makes its object survive scene loads.

#include "platform/core/behaviour.h"

namespace furrow {

class DontDestroy : public Behaviour {
 public:
  void Start() override;
};

}  // namespace furrow
