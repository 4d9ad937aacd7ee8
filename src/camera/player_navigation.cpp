#include "camera/player_navigation.h"

#include "level/level_script.h"
#include "platform/core/game_object.h"

namespace furrow {

void PlayerNavigation::Update() {
  if (!target)
    if (LevelScript* level = LevelScript::instance.Get()) target = level->TractorTrigger;
  if (GameObject* t = target.Get()) transform().LookAt(t->transform.position(), Vec3::Up());
}

}  // namespace furrow
