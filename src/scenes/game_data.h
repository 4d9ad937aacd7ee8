#pragma once
// Everything the scenes build from that lives in the data folder (the levels, the tractors, the
// menu texts, the settings and the house ads), read and checked once at launch and handed to the scenes, so no
// scene build reads a file and a damaged one stops the program before anything is shown.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/game_settings.h"
#include "platform/services/house_ad_catalog.h"
#include "scenes/level_data.h"
#include "scenes/menu_texts.h"
#include "scenes/tractor_catalog.h"

namespace furrow {

struct GameData {
  /// In level order, shared with the level templates the Gameplay scene makes.
  std::vector<std::shared_ptr<const LevelData>> levels;
  /// In catalogue order.
  std::vector<TractorData> tractors;
  MenuTexts menuTexts;
  GameSettings settings;
  /// The house advertisements (data/house_ads.json), checked with the rest.
  std::shared_ptr<const HouseAdCatalog> houseAds;

  /// Reads and checks every file of `folder` (levels/, tractors.json, menu_texts.json,
  /// settings.json, house_ads.json); throws the file's own error, naming the file and field, when one is unusable.
  static std::shared_ptr<const GameData> Load(const std::filesystem::path& folder);
  /// The same for the game's data folder.
  static std::shared_ptr<const GameData> LoadShipped();
};

}  // namespace furrow
