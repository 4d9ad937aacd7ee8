#include "scenes/game_data.h"

#include "platform/services/data_folder.h"
#include "scenes/level_file.h"

namespace furrow {

std::shared_ptr<const GameData> GameData::Load(const std::filesystem::path& folder) {
  auto data = std::make_shared<GameData>();
  data->settings = GameSettings::Load(folder / "settings.json");
  for (LevelData& l : LevelFile::LoadAll(folder / "levels"))
    data->levels.push_back(std::make_shared<const LevelData>(std::move(l)));
  data->tractors = TractorCatalog::Load(folder / "tractors.json");
  data->menuTexts = MenuTexts::Load(folder / "menu_texts.json");
  // The ad services read it again when they start; a damaged one stops the launch here instead.
  data->houseAds = HouseAdCatalog::Load(folder / "house_ads.json");
  return data;
}

std::shared_ptr<const GameData> GameData::LoadShipped() { return Load(DataFolder::Path()); }

}  // namespace furrow
