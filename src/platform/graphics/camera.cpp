/*
 * Keeps a per-world list of enabled cameras in enable order, from which Active picks the deepest
 * by a linear scan.
 */
#include "platform/graphics/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace furrow {

const std::vector<Camera*>& Camera::allCameras(const World& world) { return world.Local<Enabled>().cameras; }

std::vector<Camera*>& Camera::enabledCameras() const { return world().Local<Enabled>().cameras; }

Camera* Camera::Active(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : allCameras(world)) {
    // Strict comparison: with depths 0, 2, 2 the earlier of the two 2s stays best.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void Camera::OnEnable() {
  std::vector<Camera*>& list = enabledCameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(enabledCameras(), this); }

Camera::~Camera() {
  if (gameObject()) std::erase(enabledCameras(), this);
}

}  // namespace furrow
