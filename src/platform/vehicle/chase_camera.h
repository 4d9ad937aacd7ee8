#pragma once
// The vehicle camera: follows the driven vehicle from behind and above, easing after it. Given a
// vehicle, it copies that vehicle's framing (CameraFraming) once; later framing changes show only
// when the target is set again.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/look_round.h"

namespace furrow {

class GameObject;

class ChaseCamera : public Behaviour {
 public:
  /// The live chase camera (the one enabled last).
  static inline Ref<ChaseCamera> instance;

  /// Distance behind the target, metres (copied from the target's framing).
  float distance = 10.0f;
  /// Height above the target, metres (copied from the target's framing).
  float height = 5.0f;
  /// Height above the target's origin the camera looks at, metres.
  float lookHeight = 1.0f;
  /// How fast the camera eases into place behind the target, per second.
  float followRate = 4.0f;
  /// How fast the heading it sits behind turns after the vehicle's, per second.
  float headingRate = 3.0f;
  /// The player's look-round pivot: its local pitch and yaw turn the view round the target
  /// (nullptr: the camera only follows).
  Ref<GameObject> lookPivot;

  /// Follows `vehicle` (nullptr: nothing). Copies its framing's distance and height when it has one,
  /// makes its controller the player's active vehicle, and jumps into place when the target is new.
  void SetTarget(GameObject* vehicle);
  /// The same with the framing given directly.
  void SetTarget(GameObject* vehicle, float framingDistance, float framingHeight);
  /// The followed object, or nullptr.
  GameObject* target() const { return target_.Get(); }
  /// Moves straight to the resting place behind the target, without easing.
  void Snap();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Retarget(GameObject* vehicle);
  Vec3 Desired() const;
  void Place(const Vec3& eye);

  Ref<GameObject> target_;
  Vec3 heading_ = Vec3::Forward();
  LookRound look_;
};

}  // namespace furrow
