#pragma once
// Places a follow camera turned round its target by the player's look-round pivot (an object whose
// local pitch and yaw say how far the player has turned the view). The camera's own easing goes on
// from the unturned place, so letting the pivot swing back brings the view back behind the target;
// with the pivot at neutral the camera is placed exactly as it would be without one.

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/vehicle/follow_math.h"

namespace furrow {

class LookRound {
 public:
  /// Where the camera's easing starts this frame: its unturned place, unless something else has
  /// moved the camera since.
  Vec3 Current(const Transform& camera) const {
    const Vec3 at = camera.position();
    return turned_ && at == placed_ ? eye_ : at;
  }

  /// Puts the camera at `eye` looking at `look`, both turned round `centre` by `pivot` (may be null).
  void Place(Transform& camera, const GameObject* pivot, const Vec3& eye, const Vec3& look, const Vec3& centre) {
    float pitch = 0.0f, yaw = 0.0f;
    turned_ = pivot && follow::LookTurn(pivot->transform.localRotation(), pitch, yaw);
    if (!turned_) {
      camera.SetPosition(eye);
      camera.LookAt(look);
      return;
    }
    eye_ = eye;
    camera.SetPosition(follow::TurnRound(centre, eye, pitch, yaw));
    // The point looked at turns with the view, level: only the eye rises.
    camera.LookAt(follow::TurnRound(centre, look, 0.0f, yaw));
    placed_ = camera.position();
  }

 private:
  Vec3 eye_;
  Vec3 placed_;
  bool turned_ = false;
};

}  // namespace furrow
