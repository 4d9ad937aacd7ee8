#pragma once
// Heading marker: faces the way the walking farmer faces.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class ArrowLookAt : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  /// The farmer, taken when the marker starts.
  Ref<GameObject> Target;
};

}  // namespace furrow
