#pragma once
// A follow rig: the root eases (by default snaps) to the tracked object's position and heading;
// its child pivot `CameraRotation`, which carries the camera, turns with pointer drags and swings
// back to neutral a while after the last drag. Without `Tracked` the rig stays put and only the
// pivot turns (for cameras that follow by themselves and take the pivot's turn).

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/look_drag.h"

namespace furrow {

class CameraHandle : public Behaviour {
 public:
  /// The object followed.
  Ref<GameObject> Tracked;
  /// Follow rate, 1/s; the default snaps to the tracked object every frame.
  float Smoothing = 1000.0f;
  /// Degrees of pivot turn per unit of pointer movement.
  float RotSensitivity = 1.0f;
  /// The pivot the player turns (a child of the rig carrying the camera).
  Ref<GameObject> CameraRotation;
  /// Wait after the last drag before the pivot swings back, seconds.
  float ReturnRotationDelay = 3.0f;
  /// Duration of the swing back, seconds.
  float ReturnRotationTime = 1.0f;
  /// Turn only with drags that begin away from the on-screen controls (and with the controller's
  /// right stick), instead of with every pointer movement: for a level, where the mouse also
  /// reaches for buttons and fingers hold the steering.
  bool onlyDrags = false;

  /// Lowest and highest pivot pitch a drag reaches, degrees.
  static constexpr float kMinPitch = -10.0f;
  static constexpr float kMaxPitch = 70.0f;

  void Update() override;

 private:
  LookDrag drag_;
  float m_LastRotationTime = 0.0f;
  /// Pivot orientation at the last drag; all zero until the first drag.
  Quat m_ReturnFrom{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace furrow
