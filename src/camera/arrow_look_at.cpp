#include "camera/arrow_look_at.h"

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"

namespace furrow {

void ArrowLookAt::Start() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) Target = gm->PlayerFarmer;
}

void ArrowLookAt::Update() {
  // The farmer is required scene content; a marker without one simply stands still.
  if (GameObject* t = Target.Get()) transform().SetRotation(Quat::LookRotation(t->transform.forward(), Vec3::Up()));
}

}  // namespace furrow
