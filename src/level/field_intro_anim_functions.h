#pragma once
// Connects the end of the field-introduction animation to the instruction panel.

#include "platform/core/behaviour.h"

namespace furrow {

class FieldIntroAnimFunctions : public Behaviour {
 public:
  /// Called by the event at the end of the field-introduction animation.
  void StartIntro();
};

}  // namespace furrow
