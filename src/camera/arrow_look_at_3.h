#pragma once
// Heading marker: faces the way the walking farmer faces; reachable through its instance.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class ArrowLookAt_3 : public Behaviour {
 public:
  /// The live marker; set when it starts.
  static inline Ref<ArrowLookAt_3> instance;

  /// The farmer, taken when the marker starts.
  Ref<GameObject> Target;

  void Start() override;
  void Update() override;
};

}  // namespace furrow
