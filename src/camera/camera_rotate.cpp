/*
 * Orbits the camera by keeping goal angles and a goal distance that input changes, while the
 * actual rotation and distance close part of the gap each frame. Init seeds both from the current
 * pose; LateUpdate then picks one of zoom drag, turn drag or idle, applies the scroll zoom, and
 * last places the camera back from the target along the eased rotation.
 */
#include "camera/camera_rotate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/angles.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace furrow {

namespace {
constexpr float kStep = 0.02f;  // fixed per-frame factor
}  // namespace

float CameraRotate::ClampAngle(float angle, float min, float max) { return angles::ClampAngle(angle, min, max); }

// Runs on enable and again at start; the second call finds the target made by the first and so
// creates no other.
void CameraRotate::Init() {
  Transform& t = transform();
  if (!targetObject) {
    GameObject* target = world().CreateObject("Cam Target");
    target->transform.SetPosition(t.position() + t.forward() * averageDistance);
    targetObject = target;
  }
  currentDistance = desiredDistance = averageDistance;
  position = t.position();
  rotation = currentRotation = desiredRotation = t.rotation();
  // Unsigned angles: a start pose with negative yaw or pitch begins at the mirrored angle.
  xDeg = Angle(Vec3::Right(), t.right());
  yDeg = Angle(Vec3::Up(), t.up());
  position = targetObject->transform.position() - rotation * Vec3::Forward() * currentDistance - targetOffset;
}

void CameraRotate::OnEnable() { Init(); }

void CameraRotate::Start() { Init(); }

void CameraRotate::TurnTowardsGoal(float t) {
  desiredRotation = Quat::Euler(yDeg, xDeg, 0.0f);
  currentRotation = transform().rotation();
  rotation = Lerp(currentRotation, desiredRotation, t);
  transform().SetRotation(rotation);
}

void CameraRotate::LateUpdate() {
  const float yMin = static_cast<float>(yMinLimit), yMax = static_cast<float>(yMaxLimit);
  const float zoom = static_cast<float>(zoomSpeed);
  if (Input(world()).GetMouseButton(2) && Input(world()).GetKey(Key::LeftAlt) && Input(world()).GetKey(Key::LeftControl)) {
    desiredDistance -= kStep * 0.125f * zoom * Input(world()).GetAxis("Mouse Y") * std::fabs(desiredDistance);
  } else if (Input(world()).GetMouseButton(0)) {
    xDeg += Input(world()).GetAxis("Mouse X") * xSpeed * kStep;
    yDeg -= Input(world()).GetAxis("Mouse Y") * ySpeed * kStep;
    yDeg = ClampAngle(yDeg, yMin, yMax);
    TurnTowardsGoal(kStep * zoomDampening);
    idleTimer = 0.0f;
    idleSmooth = 0.0f;
  } else {
    idleTimer += kStep;
    if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
      // Grows by 0.5% a frame from a first step of 0.0001, so the circling takes nearly 800 frames
      // to reach full speed, 0.2 degrees a frame at the default xSpeed.
      idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg = ClampAngle(yDeg, yMin, yMax);
    // By default 0.2 of the gap per frame, twice the drag's rate, so a released camera settles
    // sooner.
    TurnTowardsGoal(2.0f * kStep * zoomDampening);
  }

  // The zoom drag above lands before this clamp, so it too stays within the range.
  const float zoomed =
      desiredDistance - Input(world()).GetAxis("Mouse ScrollWheel") * kStep * zoom * std::fabs(desiredDistance);
  // At distance 5 and zoomSpeed 40, a scroll of 0.1 gives 4.6; steps shrink with the distance.
  desiredDistance = std::max(minDistance, std::min(zoomed, maxDistance));
  currentDistance = angles::LerpClamped(currentDistance, desiredDistance, kStep * zoomDampening);

  const Vec3 target = targetObject ? targetObject->transform.position() : position;
  position = target - (rotation * Vec3::Forward() * currentDistance + targetOffset);
  transform().SetPosition(position);
}

}  // namespace furrow
