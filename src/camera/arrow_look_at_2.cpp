#include "camera/arrow_look_at_2.h"

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"

namespace furrow {

void ArrowLookAt_2::Start() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) Target = gm->CurrentTractor;
  awaitingTarget_ = !Target;
}

void ArrowLookAt_2::Update() {
  if (awaitingTarget_) {
    // The levels with their own vehicle register it only when the level content starts.
    if (GameplayManager* gm = GameplayManager::instance.Get()) Target = gm->CurrentTractor;
    awaitingTarget_ = !Target;
  }
  if (GameObject* t = Target.Get()) transform().SetRotation(Quat::LookRotation(t->transform.forward(), Vec3::Up()));
}

}  // namespace furrow
