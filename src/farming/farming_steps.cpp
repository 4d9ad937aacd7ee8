#include "farming/farming_steps.h"

#include "camera/tractor_arrow.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"
#include "platform/services/mini_map.h"
#include "platform/ui/slider.h"

namespace furrow::farming {

void PointArrowAt(const Ref<GameObject>& target) {
  if (TractorArrow* arrow = TractorArrow::instance.Get()) arrow->target = target;
}

void FollowOnMiniMap(GameObject* object) {
  if (MiniMap* map = MiniMap::instance.Get()) {
    map->SetTarget(object);
    map->RefreshCompassTarget();
  }
}

bool FieldTargetReached() {
  LevelScript* level = LevelScript::instance.Get();
  return level && level->CropsCounter == level->MaxSliderValue && !level->isFieldInstructionComplete;
}

void CountWorkedCell() {
  LevelScript* level = LevelScript::instance.Get();
  if (!level) return;
  level->CropsCounter += 1;
  if (GameplayManager* gm = GameplayManager::instance.Get())
    if (Slider* bar = gm->CropsStatsSlider.Get()) bar->SetValue(static_cast<float>(level->CropsCounter));
}

}  // namespace furrow::farming
