#include "camera/vehicle_camera_config.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/vehicle/chase_camera.h"

namespace furrow {

namespace {

constexpr float kDistancePerExtent = 2.75f;
constexpr float kHeightPerExtent = 0.6f;
constexpr float kMinHeight = 1.0f;

}  // namespace

void VehicleCameraConfig::OnEnable() {
  instance = this;
  live = this;
  if (automaticSizing) SizeFromMeshes();
}

void VehicleCameraConfig::Start() {
  // The vehicle's own framing, before any machine widens it.
  saveDistance = distance;
  saveHeight = height;
}

// Sized in the neutral pose, so a vehicle parked at an angle frames like one standing straight.
void VehicleCameraConfig::SizeFromMeshes() {
  Transform& t = gameObject()->transform;
  const Quat kept = t.rotation();
  t.SetRotation(Quat::Identity());

  std::vector<MeshRenderer*> meshes;
  gameObject()->GetComponentsInChildren<MeshRenderer>(meshes);
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 hi{-lo.x, -lo.y, -lo.z};
  bool any = false;
  for (const MeshRenderer* m : meshes) {
    if (!m->isVisible()) continue;
    const Bounds b = m->bounds();
    const Vec3 bmin = b.min(), bmax = b.max();
    lo = {std::min(lo.x, bmin.x), std::min(lo.y, bmin.y), std::min(lo.z, bmin.z)};
    hi = {std::max(hi.x, bmax.x), std::max(hi.y, bmax.y), std::max(hi.z, bmax.z)};
    any = true;
  }
  t.SetRotation(kept);
  // An empty box has no size: the vehicle keeps the framing it has.
  if (!any) return;
  const Vec3 half = (hi - lo) * 0.5f;
  const float e = std::max({half.x, half.y, half.z});
  distance = e * kDistancePerExtent;
  height = std::max(e * kHeightPerExtent, kMinHeight);
}

void VehicleCameraConfig::ApplyTractorCamSettings() {
  distance = saveDistance;
  height = saveHeight;
  if (ChaseCamera* camera = ChaseCamera::instance.Get())
    if (GameplayManager* gm = GameplayManager::instance.Get()) camera->SetTarget(gm->CurrentTractor.Get());
}

}  // namespace furrow
