#include "level/on_farming_complete.h"

#include "farming/suv_script.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"

namespace furrow {

void OnFarmingComplete::Start() { instance = this; }

void OnFarmingComplete::FarmingCompleteFunction() {
  GameplayManager* gm = GameplayManager::instance.Get();
  if (gm) level::Hide(gm->CropsStatsBar);
  level::Show(ObjectToEnable);
  level::Hide(ObjectToDisable);
  if (gm && SUVScript::instance) level::Hide(gm->DroneControls);
}

}  // namespace furrow
