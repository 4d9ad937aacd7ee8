#include "platform/services/game_settings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/services/data_folder.h"
#include "platform/services/json_file.h"
#include "platform/services/settings_file_error.h"

namespace furrow {

namespace {

// The settings a world was given or has read.
struct WorldSettings {
  std::unique_ptr<GameSettings> settings;
};

// The non-empty string at a dotted path such as "ads.units.banner".
std::string Field(const nlohmann::json& doc, const std::string& source, const std::string& path) {
  const nlohmann::json* node = &doc;
  size_t from = 0;
  while (true) {
    size_t dot = path.find('.', from);
    std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (!node->is_object() || !node->contains(part))
      throw SettingsFileError(source + ": field \"" + path + "\" is missing");
    node = &(*node)[part];
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  if (!node->is_string())
    throw SettingsFileError(source + ": field \"" + path + "\" must be a string, found " + node->type_name());
  std::string value = node->get<std::string>();
  if (value.empty()) throw SettingsFileError(source + ": field \"" + path + "\" must not be empty");
  return value;
}

}  // namespace

GameSettings GameSettings::FromJson(const nlohmann::json& doc, const std::string& source) {
  if (!doc.is_object()) throw SettingsFileError(source + ": the top level must be an object");
  GameSettings s;
  s.adsAppId = Field(doc, source, "ads.appId");
  s.adsTestAppId = Field(doc, source, "ads.testAppId");
  s.bannerUnitId = Field(doc, source, "ads.units.banner");
  s.interstitialUnitId = Field(doc, source, "ads.units.interstitial");
  s.rewardedUnitId = Field(doc, source, "ads.units.rewarded");
  s.nativeUnitId = Field(doc, source, "ads.units.native");
  s.testBannerUnitId = Field(doc, source, "ads.testUnits.banner");
  s.testInterstitialUnitId = Field(doc, source, "ads.testUnits.interstitial");
  s.testRewardedUnitId = Field(doc, source, "ads.testUnits.rewarded");
  s.testNativeUnitId = Field(doc, source, "ads.testUnits.native");
  s.videoGameId = Field(doc, source, "ads.videoService.gameId");
  s.videoTestGameId = Field(doc, source, "ads.videoService.testGameId");
  s.videoRewardedPlacement = Field(doc, source, "ads.videoService.rewardedPlacement");
  s.privacyPolicyUrl = Field(doc, source, "links.privacyPolicy");
  s.storePageUrl = Field(doc, source, "links.storePage");
  s.storeListingPrefix = Field(doc, source, "links.storeListingPrefix");
  s.packageIdentifier = Field(doc, source, "packageIdentifier");
  return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  return FromJson(JsonFile::ReadOrThrow<SettingsFileError>(file), source);
}

const GameSettings& GameSettings::Of(const World& world) {
  auto& s = world.Local<WorldSettings>().settings;
  if (!s) s = std::make_unique<GameSettings>(Load(DataFolder::File("settings.json")));
  return *s;
}

void GameSettings::InstallIn(World& world, GameSettings settings) {
  world.Local<WorldSettings>().settings = std::make_unique<GameSettings>(std::move(settings));
}

}  // namespace furrow
