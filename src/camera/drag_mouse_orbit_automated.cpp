/*
 * Orbits a target in fixed steps through turn speeds: a drag or the automatic circling adds to
 * them, the angles take them up, and they decay after the camera is placed, so the motion glides
 * on after release. Zoom and an obstacle check change the distance in between, and the camera then
 * sits that far behind the target, facing it.
 */
#include "camera/drag_mouse_orbit_automated.h"

#include <algorithm>

#include "platform/core/angles.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"

namespace furrow {

namespace {
constexpr float kStep = 0.02f;  // fixed factor of the drag and circling speeds

// Without an event system nothing can hold the selection, so dragging is allowed.
bool NoControlSelected(const World& world) {
  EventSystem* events = EventSystem::Current(world);
  return events == nullptr || events->selected() == nullptr;
}
}  // namespace

float DragMouseOrbitAutomated::ClampAngle(float angle, float min, float max) {
  return angles::ClampAngle(angle, min, max);
}

void DragMouseOrbitAutomated::Start() {
  const Vec3 angles = transform().eulerAngles();
  rotationYAxis = angles.y;
  rotationXAxis = angles.x;
  // Keeps physics from turning the camera, whose rotation is set here by hand each step.
  if (Rigidbody* body = gameObject()->GetComponent<Rigidbody>()) body->freezeRotation = true;
}

void DragMouseOrbitAutomated::FixedUpdate() {
  GameObject* targetObject = target.Get();
  if (!targetObject) return;

  if (Input(world()).GetMouseButtonDown(0) && NoControlSelected(world())) {
    dragging = true;
  } else if (Input(world()).GetMouseButtonUp(0) && NoControlSelected(world())) {
    dragging = false;
  } else if (Input(world()).GetMouseButton(0) && dragging && NoControlSelected(world())) {
    velocityX += dragSpeed * Input(world()).GetAxis("Mouse X") * distance * kStep;
    // Takes the sign of the accumulated speed, not of this step's movement, so circling goes on
    // the way the drag left it.
    ClockwiseRotation = velocityX > 0.0f;
    velocityY += dragSpeed * Input(world()).GetAxis("Mouse Y") * kStep;
  }

  if (isAuomated && !dragging) {
    const float push = AudtoRotateSpeed * 0.005f * distance * kStep;
    velocityX += ClockwiseRotation ? push : -push;
  }

  rotationYAxis += velocityX;
  rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  const Quat r = Quat::Euler(rotationXAxis, rotationYAxis, 0.0f);

  distance = std::max(distanceMin, std::min(distance - 5.0f * Input(world()).GetAxis("Mouse ScrollWheel"), distanceMax));

  const Vec3 targetPosition = targetObject->transform.position();
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
    RaycastHit hit;
    // Shrinks the stored distance itself; next step's zoom clamp brings it back into range.
    if (physics->Linecast(targetPosition, transform().position(), hit, Layermask)) distance -= hit.distance;
  }

  transform().SetPositionAndRotation(targetPosition + r * Vec3(0.0f, 0.0f, -distance), r);

  // With a 0.02 s step and a smoothTime of 2, each step takes 4% off the speeds.
  const float decay = world().time().fixedDeltaTime * smoothTime;
  velocityX = angles::LerpClamped(velocityX, 0.0f, decay);
  velocityY = angles::LerpClamped(velocityY, 0.0f, decay);
}

}  // namespace furrow
