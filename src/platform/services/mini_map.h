#pragma once
// The mini map and its compass: it follows one object (the vehicle or the drone) and points at
// the compass target. Plain state and a heading worked out every frame; the renderer draws it.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class Transform;

class MiniMap : public Behaviour {
 public:
  /// The scene's mini map; set when it wakes.
  static inline Ref<MiniMap> instance;

  /// The object the map is centred on and turns with.
  Ref<GameObject> target;
  /// What the compass needle points at (held by its object, as a Transform lives in one).
  Ref<GameObject> compassTarget;
  /// Metres of world shown across the map.
  float viewSize = 120.0f;

  /// Makes the map follow `object` (nullptr: follow nothing).
  void SetTarget(GameObject* object);
  /// Points the compass at `t` and works the heading out at once.
  void RefreshCompassTarget(Transform* t);
  /// Works the heading out again for the current targets.
  void RefreshCompassTarget();

  /// Yaw of the followed object, degrees in [0, 360) (0 = facing +z, 90 = facing +x).
  float heading() const { return heading_; }
  /// Where the compass target lies as seen from the followed object: signed degrees in
  /// (-180, 180], 0 straight ahead, positive to the right.
  float bearingToTarget() const { return bearing_; }
  /// Ground distance from the followed object to the compass target, metres.
  float distanceToTarget() const { return distance_; }
  /// Both targets are present, so the needle means something.
  bool hasBearing() const { return hasBearing_ && target && compassTarget; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void Recompute();

  float heading_ = 0.0f;
  float bearing_ = 0.0f;
  float distance_ = 0.0f;
  bool hasBearing_ = false;
};

}  // namespace furrow
