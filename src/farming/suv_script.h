#pragma once
// The start of the levels that bring an SUV and a spraying drone instead of a tractor. Its
// presence is how the rest of the game tells such a level.

#include "level/drone_level_vehicle.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class SUVScript : public DroneLevelVehicle {
 public:
  /// The live script; set when it starts.
  static inline Ref<SUVScript> instance;

  /// The SUV, which becomes the current vehicle.
  Ref<GameObject> SUV;
  /// The drone at rest, shown until launch.
  Ref<GameObject> StaticDrone;

  void Start() override;
};

}  // namespace furrow
