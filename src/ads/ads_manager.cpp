/*
 * Connects the game's screens to two ad services and pays coins for rewarded videos. Awake copies
 * the identifiers from the world's settings, then Start picks the test or the real ones,
 * initialises both services and listens for finished videos. For the first service each request
 * makes a new ad object, attaches handlers and then loads it; the handlers raise the flags that
 * the show methods read. Rewards from both services meet in PayReward, which adds to the saved
 * balance.
 */
#include "ads/ads_manager.h"

#include <cstdint>
#include <iostream>
#include <limits>

#include "vocabulary/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/advert_reward.h"
#include "platform/services/app_services.h"
#include "platform/services/game_settings.h"
#include "platform/services/video_ad_service.h"
#include "platform/store/saved_count.h"
#include "platform/store/store.h"
#include "platform/ui/screen_reserve.h"
#include "platform/ui/text.h"  // before toast.h, which reads Ref<Text> inline
#include "platform/ui/toast.h"
#include "platform/services/data_folder.h"

namespace furrow {

// Start relies on these copies, so they have to be in place before it runs; values put in these
// fields earlier are overwritten.
void AdsManager::Awake() {
  const GameSettings& s = GameSettings::Of(world());
  Test_AppId = s.adsTestAppId;
  VideoServiceAdID = s.videoGameId;
  AdmobAppID = s.adsAppId;
  AdmobInterstitialID = s.interstitialUnitId;
  AdmobRewardedID = s.rewardedUnitId;
  AdmobBannerID = s.bannerUnitId;
  AdmobNativeID = s.nativeUnitId;
  videoServiceRewardedKey = s.videoRewardedPlacement;
  testBannerId_ = s.testBannerUnitId;
  testInterstitialId_ = s.testInterstitialUnitId;
  testRewardedId_ = s.testRewardedUnitId;
  testNativeId_ = s.testNativeUnitId;
  videoServiceTestAdId_ = s.videoTestGameId;
}

AdvertServiceConfig AdsManager::DefaultServiceConfig(const World& world) {
  AdvertServiceConfig c;
  c.houseAdsFile = DataFolder::File("house_ads.json");
  // Delays follow game time just when the advert worker's clock for this world counts frames.
  c.delaysInGameTime = AdvertWorker::ClockOf(world) == AdvertWorker::Clock::Frames;
  return c;
}

// Looks the service up in the world on each call and keeps no pointer, so a service added
// beforehand is used with its own configuration.
AdsService& AdsManager::adsService() {
  if (AdsService* s = AdsService::Get(world())) return *s;
  return world().AddSystem<AdsService>(DefaultServiceConfig(world()));
}

VideoAdService& AdsManager::videoService() {
  if (VideoAdService* s = VideoAdService::Get(world())) return *s;
  return world().AddSystem<VideoAdService>(DefaultServiceConfig(world()));
}

void AdsManager::Start() {
  instance = this;
  gameObject()->DontDestroyOnLoad();
  if (world().hasAppServices()) world().appServices().SetSleepTimeout(AppServices::kNeverSleep);
  adsService().Initialize([] {});
  if (TestAds) {
    adsService().Initialize(Test_AppId);
    // Replaces the real identifier for the rest of the run, since ShowVideoAd and
    // ShowVideoServiceRewardedVideoAd pass this field again when they restart the service.
    VideoServiceAdID = videoServiceTestAdId_;
    videoService().Initialize(VideoServiceAdID, true);
  } else {
    adsService().Initialize(AdmobAppID);
    videoService().Initialize(VideoServiceAdID, false);
  }
  // The second service's rewarded placement pays as the first service's video does; its plain
  // video pays nothing. Only a video watched to its end counts.
  Ref<AdsManager> self(this);
  // The handler sits in the service, which may outlive the manager, so it goes through a Ref and
  // does nothing once Get() returns null.
  videoService().OnFinish += [self](const std::string& placement, VideoAdService::Result result) {
    AdsManager* m = self.Get();
    if (m && placement == m->videoServiceRewardedKey && result == VideoAdService::Result::Completed) m->PayReward();
  };
}

// --- Banner ---------------------------------------------------------------------------------

void AdsManager::ShowBannerAd() {
  if (!isBannerShowing) RequestBanner();
}

void AdsManager::RequestBanner() {
  const std::string& unit = TestAds ? testBannerId_ : AdmobBannerID;
  switch (bannerposition) {
    case BannerPosition::Top:
      bannerView = adsService().CreateBannerView(unit, AdvertSize::Banner(), AdvertPosition::Top);
      break;
    case BannerPosition::Bottom:
      bannerView = adsService().CreateBannerView(unit, AdvertSize::Banner(), AdvertPosition::Bottom);
      break;
    default:
      break;  // an unknown position keeps the current view
  }
  if (!bannerView) return;
  // The scenes keep their controls out of the banner's strip from the request on, so nothing
  // moves when it loads and nothing is ever under it.
  const bool top = bannerView->position() == AdvertPosition::Top;
  // Both edges are set each time, so a move from top to bottom frees the old strip: a bottom
  // banner 50 high gives top 0 and bottom 50.
  ScreenReserve& reserve = ScreenReserve::Of(world());
  reserve.top = top ? bannerView->size().height : 0.0f;
  reserve.bottom = top ? 0.0f : bannerView->size().height;
  Ref<AdsManager> self(this);
  // Attached before LoadAd, so a load that finishes at once is not missed.
  bannerView->OnAdLoaded += [self] {
    if (AdsManager* m = self.Get()) m->HandleBannerOnAdLoaded();
  };
  bannerView->LoadAd(AdvertRequest::Default());
}

void AdsManager::HandleBannerOnAdLoaded() {
  if (bannerView) bannerView->Show();
  isBannerShowing = true;
}

void AdsManager::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
  isBannerShowing = false;
  // Gives both strips back to the scenes; without this their controls would keep clear of a banner
  // that is gone.
  ScreenReserve::Of(world()) = {};
}

// --- Interstitial ---------------------------------------------------------------------------

void AdsManager::ShowInterstitialAd() {
  if (interstitialReady && interstitial) interstitial->Show();
  else RequestInterstitial();
}

void AdsManager::RequestInterstitial() {
  // The flag describes the object in `interstitial`, so it drops before that object is replaced;
  // otherwise ShowInterstitialAd would show one that has not loaded.
  interstitialReady = false;
  interstitial = adsService().CreateInterstitial(TestAds ? testInterstitialId_ : AdmobInterstitialID);
  Ref<AdsManager> self(this);
  interstitial->OnAdClosed += [self] {
    if (AdsManager* m = self.Get()) m->HandleInterstitialOnAdClosed();
  };
  interstitial->OnAdLoaded += [self] {
    if (AdsManager* m = self.Get()) m->HandleInterstitialOnAdLoaded();
  };
  interstitial->LoadAd(AdvertRequest::Default());
}

void AdsManager::HandleInterstitialOnAdLoaded() { interstitialReady = true; }

void AdsManager::HandleInterstitialOnAdClosed() { RequestInterstitial(); }

// --- Rewarded video of the first service ----------------------------------------------------

void AdsManager::ShowAdmobRewardedVideo() {
  if (rewardedVideoReady && rewardedAd) {
    rewardedAd->Show();
  } else {
    // This call shows no video; the one it starts loading can serve a later call.
    RequestRewardedVideo();
    Toast::Show(world(), "Video Ad Not Available", 2.0f);
  }
}

void AdsManager::RequestRewardedVideo() {
  rewardedVideoReady = false;
  rewardedAd = adsService().CreateRewarded(TestAds ? testRewardedId_ : AdmobRewardedID);
  Ref<AdsManager> self(this);
  rewardedAd->OnAdLoaded += [self] {
    if (AdsManager* m = self.Get()) m->HandleRewardBasedVideoLoaded();
  };
  rewardedAd->OnAdClosed += [self] {
    if (AdsManager* m = self.Get()) m->HandleRewardBasedVideoOnAdClosed();
  };
  // Payment hangs on the earned event, not on closing, so a video closed without that event pays
  // nothing and just loads the next.
  rewardedAd->OnUserEarnedReward += [self](const AdvertReward& reward) {
    if (AdsManager* m = self.Get()) m->HandleUserEarnedReward(reward);
  };
  rewardedAd->LoadAd(AdvertRequest::Default());
}

void AdsManager::HandleRewardBasedVideoLoaded() { rewardedVideoReady = true; }

void AdsManager::HandleRewardBasedVideoOnAdClosed() { RequestRewardedVideo(); }

void AdsManager::HandleUserEarnedReward(const AdvertReward& args) {
  std::clog << "HandleRewardedAdRewarded event received for " << args.amount << " " << args.type << "\n";
  PayReward();  // the game pays its own amount, whatever the service reports
}

void AdsManager::PayReward() {
  Store& store = world().store();
  // kRewardAmount sets the sum, while the toast below has its 100 written out, so the two must be
  // changed together. A balance of 250 becomes 350.
  SavedCount::AddTo(store, keys::Earning, kRewardAmount);
  Toast::Show(world(), "100 Coins Added", 3.0f);
}

// --- Second service -------------------------------------------------------------------------

void AdsManager::ShowVideoAd() {
  VideoAdService& video = videoService();
  if (video.IsReady()) video.Show();
  else video.Initialize(VideoServiceAdID, TestAds);
}

void AdsManager::ShowVideoServiceRewardedVideoAd() {
  VideoAdService& video = videoService();
  if (video.IsReady(videoServiceRewardedKey)) {
    video.Show(videoServiceRewardedKey);
  } else {
    video.Initialize(VideoServiceAdID, TestAds);
    Toast::Show(world(), "Video Ad Not Available", 2.0f);
  }
}

}  // namespace furrow
