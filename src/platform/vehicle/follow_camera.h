#pragma once
// The walking farmer's camera: stays behind and above the farmer, easing after them.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/look_round.h"

namespace furrow {

class GameObject;

class FollowCamera : public Behaviour {
 public:
  /// The followed object (the farmer); set in the scene.
  Ref<GameObject> target;
  /// Distance behind the target, metres.
  float distance = 4.5f;
  /// Height above the target's feet, metres.
  float height = 2.5f;
  /// Height above the target's feet the camera looks at, metres.
  float lookHeight = 1.2f;
  /// How far ahead of the target, along its heading, the camera looks, metres: with some, the
  /// target sits low in the picture and what it walks towards shows above it.
  float lookAhead = 0.0f;
  /// How fast the camera eases into place, per second.
  float followRate = 6.0f;
  /// How fast the heading it sits behind turns after the target's, per second.
  float headingRate = 2.0f;
  /// The player's look-round pivot: its local pitch and yaw turn the view round the target
  /// (nullptr: the camera only follows).
  Ref<GameObject> lookPivot;

  /// Moves straight to the resting place behind the target, without easing.
  void Snap();

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 LookPoint(const Vec3& targetPosition) const;
  void Place(const Vec3& eye, const Vec3& targetPosition);

  Vec3 heading_ = Vec3::Forward();
  LookRound look_;
};

}  // namespace furrow
