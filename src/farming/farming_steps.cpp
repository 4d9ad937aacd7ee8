/*
 * Small steps on the level's shared state: CountWorkedCell raises the count that
 * FieldTargetReached compares with the target. Without a level script nothing is counted and the
 * target reads as not reached.
 */
#include "farming/farming_steps.h"

#include "camera/tractor_arrow.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"
#include "level/level_steps.h"
#include "platform/ui/slider.h"

namespace furrow::farming {

void PointArrowAt(const Ref<GameObject>& target) {
  if (TractorArrow* arrow = TractorArrow::instance.Get()) arrow->target = target;
}

void FollowOnMiniMap(GameObject* object) { level::FollowOnMiniMap(object); }

bool FieldTargetReached() {
  LevelScript* script = LevelScript::instance.Get();
  // An exact match: with a target of 40, counts of 39 and 41 both read false.
  return script && script->CropsCounter == script->MaxSliderValue && !script->isFieldInstructionComplete;
}

void CountWorkedCell() {
  LevelScript* script = LevelScript::instance.Get();
  if (!script) return;
  script->CropsCounter += 1;
  // The count stands even when there is no bar to show it.
  if (GameplayManager* gm = GameplayManager::instance.Get())
    if (Slider* bar = gm->CropsStatsSlider.Get()) bar->SetValue(static_cast<float>(script->CropsCounter));
}

}  // namespace furrow::farming
