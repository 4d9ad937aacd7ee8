#include "scenes/game_data.h"

#include <algorithm>
#include <string>
#include <utility>

#include "art/icon_picture.h"
#include "art/mesh_factory.h"
#include "platform/services/data_folder.h"
#include "platform/services/settings_file_error.h"
#include "scenes/level_file.h"

namespace furrow {

namespace {

// A level's props and looks name models of the art, which the level file's reader sits beside
// rather than above, so they are checked here: an unknown one would stand with nothing to draw.
void CheckModels(const LevelData& level) {
  const auto ids = MeshFactory::KnownIds();
  const std::pair<const char*, const std::vector<PropData>*> lists[] = {
      {"props", &level.props}, {"finishedLook", &level.finishedLook}, {"unfinishedLook", &level.unfinishedLook}};
  for (const auto& [key, list] : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string& mesh = (*list)[i].mesh;
      if (std::find(ids.begin(), ids.end(), mesh) != ids.end()) continue;
      std::string known;
      for (std::string_view id : ids) known += (known.empty() ? "" : ", ") + std::string(id);
      throw LevelFileError(level.file + ": field '" + key + "[" + std::to_string(i) + "].mesh' is \"" + mesh +
                           "\", which is no model the game makes; one of " + known);
    }
  }
}

}  // namespace

std::shared_ptr<const GameData> GameData::Load(const std::filesystem::path& folder) {
  auto data = std::make_shared<GameData>();
  data->settings = GameSettings::Load(folder / "settings.json");
  for (LevelData& l : LevelFile::LoadAll(folder / "levels")) {
    CheckModels(l);
    data->levels.push_back(std::make_shared<const LevelData>(std::move(l)));
  }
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
