/*
 * Publishes itself at Start and, when told the field is finished, switches the scene over.
 */
#include "level/on_farming_complete.h"

#include "level/drone_level_vehicle.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"

namespace furrow {

void OnFarmingComplete::Start() { instance = this; }

void OnFarmingComplete::FarmingCompleteFunction() {
  GameplayManager* gm = GameplayManager::instance.Get();
  if (gm) level::Hide(gm->CropsStatsBar);
  // The swap needs no manager, so it happens even when none is live.
  level::Show(ObjectToEnable);
  level::Hide(ObjectToDisable);
  if (gm && DroneLevelVehicle::live) level::Hide(gm->DroneControls);
}

}  // namespace furrow
