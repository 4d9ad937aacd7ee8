#pragma once
// Puts the keys' and controller's highlight on a panel's first button each time the panel shows,
// so Enter or A presses it at once instead of doing nothing until Tab or the d-pad reaches it.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace furrow {

class FocusOnShow : public Behaviour {
 public:
  /// The button that takes the highlight; set in the scene.
  Ref<GameObject> first;

  void OnEnable() override;
};

}  // namespace furrow
