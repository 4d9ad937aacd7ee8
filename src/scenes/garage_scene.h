#pragma once
// The scene "Garage": the tractors of data/tractors.json one at a time on a stand, with name,
// price, four stat bars, browse, buy and select buttons, the warning and unlocked panels, and
// the loader.

#include <memory>
#include <vector>

#include "platform/scene/scene_manager.h"
#include "scenes/tractor_catalog.h"

namespace furrow {

struct GameData;
class World;

/// The garage in three slices (stand, controls from data/tractors.json, loader), one per frame
/// of an async load.
std::vector<SceneManager::Step> GarageSceneSteps(std::shared_ptr<const GameData> data);
/// The same with the game's data folder, read now.
std::vector<SceneManager::Step> GarageSceneSteps();
/// Builds the garage from data/tractors.json; throws std::runtime_error naming the file and
/// field when the catalogue is unusable (the current scene then stays).
void BuildGarageScene(World& world);
/// The same for the tractors given, in catalogue order (at least one).
void BuildGarage(World& world, const std::vector<TractorData>& tractors);

}  // namespace furrow
