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
  Vec3 at = vehicle->transform.position();
  if (const MeshRenderer* look = vehicle->GetComponent<MeshRenderer>())
    at.y = look->bounds().max().y + clearance;
  else
    at.y += fallbackHeight;
  transform().SetPosition(at);
  if (const Transform* camera = transform().parent()) {
    const float size = std::clamp((at - camera->position()).Length() * scalePerMetre, minScale, maxScale);
    transform().SetLocalScale({size, size, size});
  }
  // The arrow turns in the world's frame, not the camera's.
  transform().SetRotation(Quat::Identity());
}

}  // namespace furrow
