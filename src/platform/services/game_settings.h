#pragma once
// Identifiers and outside addresses of the build, read from data/settings.json. They are
// configuration, not code: changing a unit identifier or a link needs no rebuild.

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace furrow {

class World;

struct GameSettings {
  /// Application identifier of the advertising service.
  std::string adsAppId;
  /// Application identifier used in test mode.
  std::string adsTestAppId;
  /// Unit identifiers of the four formats (real).
  std::string bannerUnitId, interstitialUnitId, rewardedUnitId, nativeUnitId;
  /// The advertising service's published test unit identifiers, one per format.
  std::string testBannerUnitId, testInterstitialUnitId, testRewardedUnitId, testNativeUnitId;
  /// Game identifier of the video-ad service, and the one reserved for test mode.
  std::string videoGameId, videoTestGameId;
  /// The video-ad service's rewarded placement name.
  std::string videoRewardedPlacement;
  /// Address of the privacy policy.
  std::string privacyPolicyUrl;
  /// Address of the maker's page in the app store.
  std::string storePageUrl;
  /// Store listing prefix; the package identifier appended to it is the rating link.
  std::string storeListingPrefix;
  /// The application's package identifier.
  std::string packageIdentifier;

  /// Reads `file`. Throws SettingsFileError naming the file and the field when the file cannot
  /// be read, is not JSON, or a field is missing, not a string or empty.
  static GameSettings Load(const std::filesystem::path& file);
  /// Reads already parsed JSON; `source` names it in error messages.
  static GameSettings FromJson(const nlohmann::json& doc, const std::string& source);

  /// The settings of `world`: the ones installed in it (the program installs those it read at
  /// launch), else the data folder's settings.json, read once for that world.
  static const GameSettings& Of(const World& world);
  /// Makes `settings` the world's.
  static void InstallIn(World& world, GameSettings settings);
};

}  // namespace furrow
