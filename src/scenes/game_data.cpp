#include "scenes/game_data.h"

#include <string>

#include "art/icon_picture.h"
#include "platform/services/data_folder.h"
#include "platform/services/settings_file_error.h"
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
  // The catalogue sits below the art that draws the icons, so the names are checked here: an
  // unknown one has no picture to draw.
  for (size_t i = 0; i < data->houseAds->size(); ++i) {
    const std::string& icon = data->houseAds->Pick(i).icon;
    if (!IconPicture::Knows(icon) || icon == "adchoices_logo")
      throw SettingsFileError((folder / "house_ads.json").string() + ": field \"ads[" + std::to_string(i) +
                              "].icon\" is \"" + icon +
                              "\", which is none of the pictures house_icon_tractor, house_icon_drone, "
                              "house_icon_trailer, house_icon_garage");
  }
  return data;
}

std::shared_ptr<const GameData> GameData::LoadShipped() { return Load(DataFolder::Path()); }

}  // namespace furrow
