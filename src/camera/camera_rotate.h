#pragma once
// An orbit camera around a target: a primary-button drag turns it, the scroll axis (or
// Alt+Control with a middle-button drag) zooms, and after a short time without a drag it starts to
// circle slowly on its own. Works in LateUpdate so it sees where everything else moved this frame.
// The 0.02 factors are fixed per-frame constants, not the frame time.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace furrow {

class CameraRotate : public Behaviour {
 public:
  /// The point orbited; a "Cam Target" object ahead of the camera is made when this is empty.
  Ref<GameObject> targetObject;
  /// Added to the orbit vector.
  Vec3 targetOffset{0, 0, 0};
  /// Start distance, and how far ahead an automatic target is placed.
  float averageDistance = 5.0f;
  /// Largest zoom distance.
  float maxDistance = 20.0f;
  /// Smallest zoom distance.
  float minDistance = 0.6f;
  /// Yaw speed per unit of horizontal pointer movement.
  float xSpeed = 200.0f;
  /// Pitch speed per unit of vertical pointer movement.
  float ySpeed = 200.0f;
  /// Lowest pitch, degrees.
  int yMinLimit = -80;
  /// Highest pitch, degrees.
  int yMaxLimit = 80;
  /// Zoom speed.
  int zoomSpeed = 40;
  /// Smoothing rate of rotation and distance.
  float zoomDampening = 5.0f;
  /// Idle time (in 0.02 units, so 1 = 50 frames) before the automatic circling; 0 or less: never.
  float rotateOnOff = 1.0f;

  /// Below -360 adds 360 once, above 360 subtracts 360 once, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  /// Takes distances and angles from the current pose; makes the target if there is none.
  void Init();

  /// Current yaw and pitch goals, degrees.
  float XDeg() const { return xDeg; }
  float YDeg() const { return yDeg; }
  /// Distance in use and distance aimed at.
  float CurrentDistance() const { return currentDistance; }
  float DesiredDistance() const { return desiredDistance; }
  /// Ramp of the automatic circling, 0..1.
  float IdleSmooth() const { return idleSmooth; }

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  /// Aims at (yDeg, xDeg) and turns part of the way there with interpolation factor `t`.
  void TurnTowardsGoal(float t);

  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  Quat currentRotation;
  Quat desiredRotation;
  Quat rotation;
  Vec3 position;
  float idleTimer = 0.0f;
  float idleSmooth = 0.0f;
};

}  // namespace furrow
