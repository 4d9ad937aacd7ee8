#pragma once
// The level's view of a drone level's vehicle: the drone and its working area, which the level
// puts away when the spraying is done. Its presence tells a drone level. The farming Part's
// SUVScript is this vehicle; it registers here when it starts.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class DroneLevelVehicle : public Behaviour {
 public:
  /// The live vehicle; set together with SUVScript's own instance.
  static inline Ref<DroneLevelVehicle> live;

  /// The drone the player flies; hidden until launch.
  Ref<GameObject> FlyingDrone;
  /// The drone's camera.
  Ref<GameObject> DroneCamera;
  /// The colliders of the drone's working area; shown at launch, hidden when spraying is done.
  Ref<GameObject> DroneAreaColliders;
};

}  // namespace furrow
