#pragma once
// The walking farmer's arrow: points at the spot where the farmer climbs into the vehicle.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class PlayerNavigation : public Behaviour {
 public:
  void Update() override;

 private:
  /// The getting-in point, found once the level script is there; looked up again only if it goes.
  Ref<GameObject> target;
};

}  // namespace furrow
