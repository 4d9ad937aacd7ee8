/*
 * Reads the settings document into a GameSettings and keeps one per world. Load parses the file
 * and FromJson pulls out each field through Field, Link or Identifier, which throw at the first
 * bad value, so a returned object has every field filled. Of reads the data folder's file the
 * first time a world asks, unless InstallIn supplied settings before.
 */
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
  // Null until settings are installed or first read; Of tests this to decide whether to load.
  std::unique_ptr<GameSettings> settings;
};

// The non-empty string at a dotted path such as "ads.units.banner".
std::string Field(const nlohmann::json& doc, const std::string& source, const std::string& path) {
  const nlohmann::json* node = &doc;
  size_t from = 0;
  while (true) {
    // Cuts one name off per turn: "ads.units.banner" has dots at 3 and 9, giving "ads", "units"
    // and then, with no dot left, "banner".
    size_t dot = path.find('.', from);
    std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    // Both tests must come before the lookup below, because operator[] on a const object is
    // undefined for a missing key.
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

// A link the system's handler opens: a web address and nothing else, so the file cannot have the
// handler open a local file or program ("file:", a path) instead of a page.
std::string Link(const nlohmann::json& doc, const std::string& source, const std::string& path) {
  std::string value = Field(doc, source, path);
  const bool web = value.starts_with("https://") || value.starts_with("http://");
  bool plain = true;
  // unsigned char keeps bytes above 0x7f positive, so UTF-8 text passes while spaces, control
  // characters and DEL fail.
  for (unsigned char c : value) plain = plain && c > ' ' && c != 0x7f;
  if (!web || !plain)
    throw SettingsFileError(source + ": field \"" + path +
                            "\" must be a web address starting with https:// or http://, without spaces");
  return value;
}

// The package identifier ends the rating link: dotted letters, digits and underscores only.
std::string Identifier(const nlohmann::json& doc, const std::string& source, const std::string& path) {
  std::string value = Field(doc, source, path);
  for (char c : value) {
    // Plain comparisons do not depend on the locale, as isalnum does; a hyphen, as in "my-app", is
    // refused.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok)
      throw SettingsFileError(source + ": field \"" + path +
                              "\" may hold only letters, digits, '.' and '_' (such as org.furrow.farming)");
  }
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
  s.privacyPolicyUrl = Link(doc, source, "links.privacyPolicy");
  s.storePageUrl = Link(doc, source, "links.storePage");
  // Checked like a full link; the identifier appended to it has its own check below, so the joined
  // address stays free of spaces.
  s.storeListingPrefix = Link(doc, source, "links.storeListingPrefix");
  s.packageIdentifier = Identifier(doc, source, "packageIdentifier");
  return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  return FromJson(JsonFile::ReadOrThrow<SettingsFileError>(file), source);
}

const GameSettings& GameSettings::Of(const World& world) {
  auto& s = world.Local<WorldSettings>().settings;
  // A Load that throws leaves s null, so the next call reads the file again.
  if (!s) s = std::make_unique<GameSettings>(Load(DataFolder::File("settings.json")));
  return *s;
}

void GameSettings::InstallIn(World& world, GameSettings settings) {
  // The old object is freed here, so references handed out earlier by Of must no longer be used.
  world.Local<WorldSettings>().settings = std::make_unique<GameSettings>(std::move(settings));
}

}  // namespace furrow
