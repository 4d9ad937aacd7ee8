/*
 * Fetches the target lazily from the level script and turns the arrow towards it each frame;
 * without one the heading stays.
 */
#include "camera/player_navigation.h"

#include "camera/turn_level_towards.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"

namespace furrow {

void PlayerNavigation::Update() {
  if (!target)
    if (LevelScript* level = LevelScript::instance.Get()) target = level->TractorTrigger;
  if (GameObject* t = target.Get()) TurnLevelTowards(transform(), t->transform.position());
}

}  // namespace furrow
