#include "camera/tractor_arrow.h"

#include "camera/turn_level_towards.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"

namespace furrow {

void TractorArrow::Start() {
  instance = this;
  live = this;
  if (target) return;  // another behaviour has already given the arrow its goal
  if (LevelScript* level = LevelScript::instance.Get()) target = level->ConnectorTrigger;
  else awaitingFirstTarget_ = true;
}

void TractorArrow::Update() {
  if (awaitingFirstTarget_) {
    // The level content may start after the arrow does; its hitching point is the first goal.
    if (target) awaitingFirstTarget_ = false;
    else if (LevelScript* level = LevelScript::instance.Get()) {
      target = level->ConnectorTrigger;
      awaitingFirstTarget_ = false;
    }
  }
  if (GameObject* t = target.Get()) TurnLevelTowards(transform(), t->transform.position(), noseDown);
}

}  // namespace furrow
