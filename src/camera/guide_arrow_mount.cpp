/*
 * Each late update works out the arrow's position, rotation and scale afresh from the current
 * vehicle and the parent transform, so no placement state carries over between frames. Without a
 * current vehicle the arrow stays as it was.
 */
#include "camera/guide_arrow_mount.h"

#include <algorithm>

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace furrow {

void GuideArrowMount::LateUpdate() {
  const GameplayManager* gm = GameplayManager::instance.Get();
  GameObject* vehicle = gm ? gm->CurrentTractor.Get() : nullptr;
  if (!vehicle) return;
  Vec3 over = vehicle->transform.position();
  if (const MeshRenderer* look = vehicle->GetComponent<MeshRenderer>())
    over.y = look->bounds().max().y + clearance;
  else
    over.y += fallbackHeight;
  Vec3 at = over;
  float fromCamera = 0.0f;
  if (const Transform* camera = transform().parent()) {
    // With nearShare 0.55 and the point 10 m from the camera, the arrow floats 5.5 m out and gets
    // size 5.5 * 0.13 = 0.715.
    at = camera->position() + (over - camera->position()) * nearShare;
    fromCamera = (at - camera->position()).Length();
  }
  transform().SetPosition(at);
  // The arrow turns in the world's frame, not the camera's.
  transform().SetRotation(Quat::Identity());
  if (transform().parent()) {
    const float size = std::clamp(fromCamera * scalePerMetre, minScale, maxScale);
    transform().SetLocalScale({size, size, size});
  }
}

}  // namespace furrow
