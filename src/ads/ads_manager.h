#pragma once
// The one advertising manager of a run. Survives every scene load; starts the two ad services and
// offers the other screens a handful of show operations. Keeps one interstitial and one rewarded
// video loading in the background once the first has been asked for, reloads each after it is
// closed, and pays 100 when a rewarded video of either service was watched to its end.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/banner_position.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/services/advert_banner_view.h"
#include "platform/services/advert_interstitial.h"
#include "platform/services/advert_rewarded.h"
#include "platform/services/advert_service_config.h"

namespace furrow {

class AdsService;
class VideoAdService;
struct AdvertReward;

class AdsManager : public Behaviour {
 public:
  /// Identifiers default to the build settings of the world (data/settings.json), when it wakes.
  void Awake() override;

  /// The live manager, set when it starts.
  static inline Ref<AdsManager> instance;

  /// Test mode: the first service's published test units, the second service in test mode.
  bool TestAds = false;
  /// Where the banner sits.
  BannerPosition bannerposition = BannerPosition::Top;
  /// Application identifier of the first service in test mode.
  std::string Test_AppId;
  /// Game identifier of the second service (replaced by the test one in test mode).
  std::string VideoServiceAdID;
  /// Application and unit identifiers of the first service.
  std::string AdmobAppID;
  std::string AdmobInterstitialID;
  std::string AdmobRewardedID;
  std::string AdmobBannerID;
  std::string AdmobNativeID;
  /// The second service's rewarded placement.
  std::string videoServiceRewardedKey = "rewardedVideo";
  /// The current banner, interstitial and rewarded video; each request replaces its own.
  std::shared_ptr<AdvertBannerView> bannerView;
  std::shared_ptr<AdvertInterstitial> interstitial;
  std::shared_ptr<AdvertRewarded> rewardedAd;
  /// The current interstitial has loaded.
  bool interstitialReady = false;
  /// The current rewarded video has loaded.
  bool rewardedVideoReady = false;
  /// A banner has loaded and is shown.
  bool isBannerShowing = false;

  /// Request a banner unless one is showing; it is shown when loaded.
  void ShowBannerAd();
  /// Remove the banner.
  void DestroyBannerAd();
  /// Show the loaded interstitial, or start loading one and show nothing.
  void ShowInterstitialAd();
  /// Show the loaded rewarded video, or start loading one and toast "Video Ad Not Available".
  void ShowAdmobRewardedVideo();
  /// Show the second service's default video if ready, else restart that service.
  void ShowVideoAd();
  /// Show the second service's rewarded placement if ready, else restart it and toast. Pays 100
  /// when that video is watched to its end and closed; closing it early pays nothing.
  void ShowVideoServiceRewardedVideoAd();

  /// Handlers the first service calls (on the main thread).
  void HandleBannerOnAdLoaded();
  void HandleInterstitialOnAdLoaded();
  void HandleInterstitialOnAdClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoOnAdClosed();
  void HandleUserEarnedReward(const AdvertReward& args);

  /// The first service's published test unit identifiers (build settings).
  const std::string& TestBannerID() const { return testBannerId_; }
  const std::string& TestInterstitialID() const { return testInterstitialId_; }
  const std::string& TestRewardedID() const { return testRewardedId_; }
  const std::string& TestNativeID() const { return testNativeId_; }

  /// The two services of this world, created with DefaultServiceConfig() when missing.
  AdsService& adsService();
  VideoAdService& videoService();
  /// How the services are made when the world has none yet (house ads file, delays).
  static AdvertServiceConfig DefaultServiceConfig(const World& world);

  /// What a rewarded video pays, from either service.
  static constexpr int32_t kRewardAmount = 100;

  void Start() override;

 private:
  /// Adds the reward to the balance (stopping at the largest balance) and toasts it.
  void PayReward();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();

  std::string testBannerId_, testInterstitialId_, testRewardedId_, testNativeId_;
  std::string videoServiceTestAdId_;
};

}  // namespace furrow
