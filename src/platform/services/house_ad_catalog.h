#pragma once
// The house advertisements, read from data/house_ads.json. Immutable once loaded, so the ad
// workers may read it from their own threads.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/house_ad.h"

namespace furrow {

class HouseAdCatalog {
 public:
  /// Ads in the file (4 shipped).
  static constexpr size_t kMaxAds = 64;
  /// The reward a rewarded video reports (10 shipped).
  static constexpr double kMaxRewardAmount = 1000000;

  /// Reads `file`. Throws SettingsFileError naming the file and the field (with the ad's index)
  /// when it cannot be read, is not JSON, or an ad is malformed; an empty ad list is an error.
  static std::shared_ptr<const HouseAdCatalog> Load(const std::filesystem::path& file);
  /// Builds a catalog in code (tests).
  HouseAdCatalog(std::vector<HouseAd> ads, double rewardAmount, std::string rewardType);

  /// Ad number `n`, cycling through the list (every show takes the next one).
  const HouseAd& Pick(size_t n) const { return ads_[n % ads_.size()]; }
  size_t size() const { return ads_.size(); }
  /// The reward a watched rewarded video reports.
  double rewardAmount() const { return rewardAmount_; }
  const std::string& rewardType() const { return rewardType_; }

 private:
  std::vector<HouseAd> ads_;
  double rewardAmount_;
  std::string rewardType_;
};

}  // namespace furrow
