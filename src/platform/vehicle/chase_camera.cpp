/*
 * Setting a target stores its framing, makes its controller the active vehicle and, for a new
 * target, snaps the camera behind it. From then on LateUpdate eases a flat heading after the
 * vehicle's, derives the resting place from that heading and eases the eye towards it.
 */
#include "platform/vehicle/chase_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/camera_framing.h"
#include "platform/vehicle/follow_math.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// The framing on the vehicle itself, else on the first active child that has one.
const CameraFraming* FindFraming(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<const CameraFraming*>(c.get()); f && !c->IsDestroyed()) return f;
  // The search goes depth first, so a framing deep under the first child wins over one directly on
  // the second.
  for (const GameObject* child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    if (const CameraFraming* f = FindFraming(*child)) return f;
  }
  return nullptr;
}

}  // namespace

void ChaseCamera::Awake() { instance = this; }

void ChaseCamera::OnEnable() { instance = this; }

void ChaseCamera::SetTarget(GameObject* vehicle) {
  if (vehicle) {
    if (const CameraFraming* f = FindFraming(*vehicle)) {
      distance = f->ChaseDistance();
      height = f->ChaseHeight();
    }
  }
  // A vehicle without framing keeps the distance and height already in use.
  Retarget(vehicle);
}

void ChaseCamera::SetTarget(GameObject* vehicle, float framingDistance, float framingHeight) {
  distance = framingDistance;
  height = framingHeight;
  Retarget(vehicle);
}

void ChaseCamera::Retarget(GameObject* vehicle) {
  // Compared before target_ is overwritten. Setting the same vehicle again therefore refreshes the
  // framing but lets the camera ease to it instead of jumping.
  const bool isNew = target_.Get() != vehicle;
  target_ = vehicle;
  if (!vehicle) return;
  if (auto* controller = vehicle->GetComponent<VehicleController>())
    VehicleControlSettings::Of(world()).SetActiveVehicle(controller);
  if (isNew) Snap();
}

Vec3 ChaseCamera::Desired() const {
  const Vec3 p = target_->transform.position();
  return follow::BehindAndAbove(p, heading_, distance, height);
}

void ChaseCamera::Snap() {
  GameObject* t = target_.Get();
  if (!t) return;
  heading_ = follow::FlatForward(t->transform.rotation());
  Place(Desired());
}

// Needs a live target; Snap and LateUpdate check for one first. The look point and the centre of
// the look-round turn are the same here.
void ChaseCamera::Place(const Vec3& eye) {
  const Vec3 centre = target_->transform.position() + Vec3::Up() * lookHeight;
  look_.Place(transform(), lookPivot.Get(), eye, centre, centre);
}

void ChaseCamera::LateUpdate() {
  GameObject* t = target_.Get();
  if (!t) return;
  const float dt = world().time().deltaTime;
  const Vec3 want = follow::FlatForward(t->transform.rotation());
  // Ease the heading rather than the position alone, so a turning vehicle swings the camera round
  // behind it instead of pulling it through the vehicle.
  heading_ = (heading_ + (want - heading_) * follow::EaseFactor(headingRate, dt)).Normalized();
  // Opposite headings can cancel out: halfway from (0, 0, 1) to (0, 0, -1) is zero, which has no
  // direction, so the wanted heading is taken directly.
  if (heading_.SqrLength() == 0.0f) heading_ = want;
  const Vec3 current = look_.Current(transform());
  Place(current + (Desired() - current) * follow::EaseFactor(followRate, dt));
}

}  // namespace furrow
