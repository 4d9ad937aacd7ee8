/*
 * Each frame eases the root toward the tracked object, then turns the pivot in local space, so the
 * player's look rides on the followed heading. Look input stores its time and resulting pose, from
 * which later quiet frames work out the swing back.
 */
#include "camera/camera_handle.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace furrow {

void CameraHandle::Update() {
  if (const GameObject* followed = Tracked.Get()) {
    Transform& rig = transform();
    const Transform& tracked = followed->transform;
    // At 60 frames a second a Smoothing of 6 covers a tenth of the gap per frame; the default
    // gives about 16.7, capped at 1.
    const float t = std::min(world().time().smoothDeltaTime * Smoothing, 1.0f);
    rig.SetPosition(Lerp(rig.position(), tracked.position(), t));
    rig.SetRotation(Lerp(rig.rotation(), Quat::Euler(0.0f, tracked.eulerAngles().y, 0.0f), t));
  }

  float mx = 0.0f, my = 0.0f;
  if (onlyDrags) {
    const Vec2 look = drag_.Read(world());
    mx = look.x;
    my = look.y;
  } else {
    mx = Input(world()).GetAxis("Mouse X");
    my = Input(world()).GetAxis("Mouse Y");
  }
  Transform& pivot = CameraRotation->transform;
  const float now = static_cast<float>(world().time().time);
  if (mx == 0.0f && my == 0.0f) {
    const float idle = now - m_LastRotationTime;
    if (idle > ReturnRotationDelay) {
      // Before any drag there is nothing to swing back from: neutral is where the pivot belongs.
      if (Dot(m_ReturnFrom, m_ReturnFrom) == 0.0f) {
        pivot.SetLocalRotation(Quat::Identity());
      } else {
        // With the defaults, 3.5 idle seconds give 0.5, halfway back.
        const float s = std::clamp((idle - ReturnRotationDelay) / ReturnRotationTime, 0.0f, 1.0f);
        pivot.SetLocalRotation(Slerp(m_ReturnFrom, Quat::Identity(), s));
      }
    }
    return;
  }

  m_LastRotationTime = now;
  const Vec3 angles = pivot.localEulerAngles();
  // The clamp needs a signed pitch: 350 becomes -10, where unsigned it would jump to kMaxPitch.
  const float pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
  const float newPitch = std::clamp(pitch - my * RotSensitivity, kMinPitch, kMaxPitch);
  const float newYaw = angles.y + mx * RotSensitivity;
  m_ReturnFrom = Quat::Euler(newPitch, newYaw, 0.0f);
  pivot.SetLocalRotation(m_ReturnFrom);
}

}  // namespace furrow
