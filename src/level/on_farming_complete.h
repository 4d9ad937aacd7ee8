#pragma once
// Objects a level switches when its field is finished (for example the worked field's look).

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class OnFarmingComplete : public Behaviour {
 public:
  /// The live holder; set when it starts.
  static inline Ref<OnFarmingComplete> instance;

  /// Shown when the field is finished (optional).
  Ref<GameObject> ObjectToEnable;
  /// Hidden when the field is finished (optional).
  Ref<GameObject> ObjectToDisable;

  /// Hides the progress bar, swaps the two objects, and hides the drone controls in drone levels.
  void FarmingCompleteFunction();

  void Start() override;
};

}  // namespace furrow
