/*
 * Brackets creation in BeginBuild and EndBuild, and places the root in world space before the
 * builder runs. An empty prefab yields nullptr.
 */
#include "platform/core/prefab.h"

#include "platform/core/world.h"

namespace furrow {

GameObject* Prefab::Instantiate(World& world, const Vec3& position, const Quat& rotation, GameObject* parent) const {
  if (!build_) return nullptr;
  world.BeginBuild();
  GameObject* root = world.CreateObject(name_, parent);
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  build_(*root);
  world.EndBuild();
  return root;
}

}  // namespace furrow
