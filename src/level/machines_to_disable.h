#pragma once
// The free-standing machines of a level, one per kind; hitching hides the one of its kind.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class MachinesToDisable : public Behaviour {
 public:
  /// The live holder; set when it starts.
  static inline Ref<MachinesToDisable> instance;

  /// The machine of each kind standing in the level before it is hitched.
  Ref<GameObject> Plaining;
  Ref<GameObject> Ploughing;
  Ref<GameObject> Seeding;
  Ref<GameObject> Watering;
  Ref<GameObject> Spraying;
  Ref<GameObject> Harvesting;

  void Start() override;
};

}  // namespace furrow
