#pragma once
// The start of the levels that bring an SUV and a spraying drone instead of a tractor. Its
// presence is how the rest of the game tells such a level.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class SUVScript : public Behaviour {
 public:
  /// The live script; set when it starts.
  static inline Ref<SUVScript> instance;

  /// The SUV, which becomes the current vehicle.
  Ref<GameObject> SUV;
  /// The drone the player flies; hidden until launch.
  Ref<GameObject> FlyingDrone;
  /// The drone at rest, shown until launch.
  Ref<GameObject> StaticDrone;
  /// The drone's camera.
  Ref<GameObject> DroneCamera;
  /// The colliders of the drone's working area; shown at launch, hidden when spraying is done.
  Ref<GameObject> DroneAreaColliders;

  void Start() override;
};

}  // namespace furrow
