#pragma once
// An orbit camera worked in the physics step: drags give it a velocity that dies away, it circles
// slowly on its own while nobody drags (in the direction of the last drag), its pitch and zoom stay
// in range, and it pulls in when something on `Layermask` stands between the target and it.
// Does nothing while `target` is empty.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/layer_mask.h"

namespace furrow {

class DragMouseOrbitAutomated : public Behaviour {
 public:
  /// The point orbited.
  Ref<GameObject> target;
  /// Current orbit distance, metres.
  float distance = 7.0f;
  /// Drag sensitivity.
  float dragSpeed = 5.0f;
  /// Speed of the automatic circling.
  float AudtoRotateSpeed = 20.0f;
  /// Pitch range, degrees.
  float yMinLimit = 1.0f;
  float yMaxLimit = 20.0f;
  /// Zoom range, metres.
  float distanceMin = 5.0f;
  float distanceMax = 10.0f;
  /// Decay rate of the drag velocities, 1/s.
  float smoothTime = 10.0f;
  /// Layers that pull the camera in when they block the view.
  uint32_t Layermask = LayerMask::kNothing;

  /// Below -360 adds 360 once, above 360 subtracts 360 once, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  /// Current yaw and pitch, degrees.
  float RotationYAxis() const { return rotationYAxis; }
  float RotationXAxis() const { return rotationXAxis; }
  /// Yaw and pitch change per physics step.
  float VelocityX() const { return velocityX; }
  float VelocityY() const { return velocityY; }
  /// A drag begun away from any selected control is in progress.
  bool Dragging() const { return dragging; }

  void Start() override;
  void FixedUpdate() override;

 private:
  float rotationYAxis = 0.0f;
  float rotationXAxis = 0.0f;
  float velocityX = 0.0f;
  float velocityY = 0.0f;

 public:
  /// Automatic circling on.
  bool isAuomated = true;

 private:
  bool ClockwiseRotation = true;
  bool dragging = false;
};

}  // namespace furrow
