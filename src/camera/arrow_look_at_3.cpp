/*
 * Turns the marker each frame to the forward direction of the farmer fetched at start; without one
 * its rotation stays unchanged.
 */
#include "camera/arrow_look_at_3.h"

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"

namespace furrow {

void ArrowLookAt_3::Start() {
  instance = this;
  if (GameplayManager* gm = GameplayManager::instance.Get()) Target = gm->PlayerFarmer;
}

void ArrowLookAt_3::Update() {
  if (GameObject* t = Target.Get()) transform().SetRotation(Quat::LookRotation(t->transform.forward(), Vec3::Up()));
}

}  // namespace furrow
