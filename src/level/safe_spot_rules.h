#pragma once
// Where a reset may put the player's vehicle down: nowhere its rig (body, hitched machine,
// trailer and their working volumes, as they are at the moment of asking) would reach into a
// volume of the level: a field or any of its cells, a get-in, hitching, unhitching, parking or
// delivery point, the field gate, the petrol pump. Hidden volumes count as well, since a later
// step may show one around a vehicle standing in it; so a reset never works a cell and never
// sets off a step of the level.

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/vehicle/vehicle_recovery.h"

namespace furrow {

class Collider;
class GameObject;

class SafeSpotRules {
 public:
  /// Room kept between the rig and any volume, metres.
  float margin = 0.5f;

  /// Reads the trigger volumes below `levelRoot`, shown or hidden, leaving out those of
  /// `vehicle` and those that move with a body.
  void Collect(const GameObject& levelRoot, const GameObject* vehicle);
  /// Whether `vehicle`, rigged as it is now, may stand at `pose`.
  bool SafeAt(const GameObject& vehicle, const VehicleRecovery::Pose& pose);
  /// Volumes read by the last Collect.
  int volumeCount() const { return static_cast<int>(volumes_.size()); }

  /// The box around what `vehicle`'s shown colliders cover, in its own frame.
  Bounds RigBounds(const GameObject& vehicle);
  /// The world box the rig `rig` (in the vehicle's frame) covers standing at `pose`.
  static Bounds Footprint(const Bounds& rig, const VehicleRecovery::Pose& pose);

 private:
  std::vector<Bounds> volumes_;
  std::vector<Collider*> scratch_;  // reused: asked every few metres of driving
};

}  // namespace furrow
