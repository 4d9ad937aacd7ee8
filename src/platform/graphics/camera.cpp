#include "platform/graphics/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace furrow {

Camera* Camera::Active(const World* world) {
  if (!world) world = World::Current();
  Camera* best = nullptr;
  for (Camera* c : enabled_) {
    if (world && &c->world() != world) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void Camera::OnEnable() {
  if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
}

void Camera::OnDisable() { std::erase(enabled_, this); }

Camera::~Camera() { std::erase(enabled_, this); }

}  // namespace furrow
