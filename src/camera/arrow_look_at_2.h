#pragma once
// Heading marker: faces the way the player's vehicle faces, while there is one.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class ArrowLookAt_2 : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  /// The current vehicle, taken when the marker starts.
  Ref<GameObject> Target;
  /// No vehicle yet at start (the SUV registers later): take it once it appears.
  bool awaitingTarget_ = false;
};

}  // namespace furrow
