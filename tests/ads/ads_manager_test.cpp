/*
 * Drives the advertising manager inside a small in-memory world and checks what comes out of it:
 * ads on screen, coins in the store, toasts, and the identifiers handed to both ad services. A
 * typical test starts the manager, asks for an ad, calls Settle so the load ends and a tick
 * delivers its report, asks again to show it, then presses CloseAd. The first service loads on
 * demand, so its interstitial and rewarded video take two asks; the second is ready after one
 * Settle. Payouts are read back from the store under keys::Earning, so they are checked as
 * balances.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "ads/ads_manager.h"
#include "ads/orvik_demo.h"
#include "ads_fixture.h"
#include "vocabulary/save_keys.h"
#include "platform/services/game_settings.h"

namespace furrow {
namespace {

using testing::AdsWorld;

// Reads the file anew on every call, so the expected identifiers follow the data file and are not
// repeated here as literals.
GameSettings Settings() { return GameSettings::Load(FURROW_DATA_DIR "/settings.json"); }

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsWorld w;
};

// AddManager has already ticked one frame when it returns, so these checks see the state just
// after start.
TEST_F(AdsManagerTest, StartRegistersSurvivesLoadsAndKeepsTheScreenOn) {
  AdsManager* m = w.AddManager();
  EXPECT_EQ(AdsManager::instance.Get(), m);
  EXPECT_TRUE(m->gameObject()->survivesLoads());
  EXPECT_EQ(w.app.sleepTimeout(), AppServices::kNeverSleep);
  EXPECT_EQ(w.ads->appId(), Settings().adsAppId);
  EXPECT_EQ(w.video->gameId(), Settings().videoGameId);
  EXPECT_FALSE(w.video->testMode());
  EXPECT_EQ(m->interstitial, nullptr) << "no ad is loaded at start";
  EXPECT_EQ(m->rewardedAd, nullptr);
}

// Follows one interstitial through its whole cycle: ask, load, show, close, and the load of its
// successor.
TEST_F(AdsManagerTest, InterstitialLoadsOnFirstAskShowsOnSecondAndReloadsAfterClose) {
  AdsManager* m = w.AddManager();
  m->ShowInterstitialAd();
  ASSERT_NE(m->interstitial, nullptr);
  EXPECT_FALSE(m->interstitialReady);
  // This tick does not wait for the loading worker, so the load may or may not be reported by now.
  // Either way nothing may appear, because only a later ask shows the ad.
  w.world.Tick(testing::kFrame);
  EXPECT_FALSE(w.Active("HouseAdInterstitial")) << "the first ask of a run only starts loading";

  w.Settle();
  EXPECT_TRUE(m->interstitialReady);
  // Kept for the comparison after closing, which tells a new request from the old ad left in
  // place.
  auto first = m->interstitial;
  m->ShowInterstitialAd();
  EXPECT_TRUE(w.Active("HouseAdInterstitial"));
  EXPECT_TRUE(m->interstitialReady) << "the flag stays set while the ad is on screen";

  // No tick lies between this click and the next two checks, so the new request and the cleared
  // flag must both come from within the click.
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_NE(m->interstitial, first) << "closing requests the next one at once";
  EXPECT_FALSE(m->interstitialReady);
  w.world.Tick(testing::kFrame);
  EXPECT_FALSE(w.Active("HouseAdInterstitial"));
  w.Settle();
  EXPECT_TRUE(m->interstitialReady);
}

TEST_F(AdsManagerTest, InterstitialSurvivesASceneUnload) {
  AdsManager* m = w.AddManager();
  m->ShowInterstitialAd();
  w.Settle();
  m->ShowInterstitialAd();
  // The ad is on screen at this moment. It and the manager are looked up right after the unload,
  // with no tick in between.
  w.world.UnloadScene(w.world.activeScene());
  EXPECT_TRUE(w.Active("HouseAdInterstitial")) << "the ad shown before a load stays over it";
  EXPECT_TRUE(AdsManager::instance);
}

// An ask with nothing loaded does two things: it tells the player, and it starts the load that a
// later press will show. The ready flag follows only when Settle delivers the report.
TEST_F(AdsManagerTest, RewardedVideoNotLoadedToastsAndStartsALoad) {
  AdsManager* m = w.AddManager();
  m->ShowAdmobRewardedVideo();
  EXPECT_EQ(w.ToastText(), "Video Ad Not Available");
  ASSERT_NE(m->rewardedAd, nullptr);
  w.Settle();
  EXPECT_TRUE(m->rewardedVideoReady);
}

// One watching time and the coins it must add to the starting balance. Zero coins also means that
// the payout toast must not show.
struct WatchCase {
  double seconds;
  int paid;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of
// WatchCase; otherwise failures would print the case as raw bytes.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.seconds << " s"; }

// Shared by the tests of both services, so one table of durations holds them to the same terms.
class RewardedWatchTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  AdsWorld w;
};

// Watched to the end pays exactly 100, whatever the service reports; closing early pays nothing.
// The game is paused meanwhile: the video counts real time.
TEST_P(RewardedWatchTest, PaysOnlyWhenWatchedToTheEnd) {
  // A balance other than zero shows that the reward is added and not written over: 250 becomes 350
  // after a full watch and stays 250 after an early close.
  w.store.SetInt(keys::Earning, 250);
  AdsManager* m = w.AddManager();
  m->ShowAdmobRewardedVideo();
  w.Settle();
  w.world.time().timeScale = 0.0f;
  m->ShowAdmobRewardedVideo();
  ASSERT_TRUE(w.Active("HouseAdVideo"));
  w.RunFor(GetParam().seconds);
  // Taken before the click, because closing replaces m->rewardedAd.
  auto shown = m->rewardedAd;
  ASSERT_TRUE(w.Click("CloseAd"));
  // Read without a tick after the click, so the coins must be in the store by the time the close
  // returns.
  EXPECT_EQ(w.store.GetInt(keys::Earning), 250 + GetParam().paid);
  EXPECT_EQ(w.ToastText() == "100 Coins Added", GetParam().paid > 0);
  EXPECT_NE(m->rewardedAd, shown) << "a closed video requests the next one";
  EXPECT_FALSE(m->rewardedVideoReady);
}

// The fixture's videos last 5.0 seconds. RunFor turns 4.9 into 294 frames and 5.0 into 300, so
// these two cases sit on either side of the end, while 7.0 shows that extra time pays no more. The
// table also covers the suite's test written further down, since gtest combines the two when it
// registers the tests.
INSTANTIATE_TEST_SUITE_P(Durations, RewardedWatchTest,
                         ::testing::Values(WatchCase{0.5, 0}, WatchCase{4.9, 0}, WatchCase{5.0, 100},
                                           WatchCase{7.0, 100}));

// The store starts empty, so one payout reads back as 100 and a doubled one would read 200.
TEST_F(AdsManagerTest, RewardCountsOncePerVideo) {
  AdsManager* m = w.AddManager();
  m->ShowAdmobRewardedVideo();
  w.Settle();
  m->ShowAdmobRewardedVideo();
  m->ShowAdmobRewardedVideo();  // a second press while the video runs changes nothing
  w.RunFor(5.0);
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_FALSE(w.Click("CloseAd")) << "the ad is gone from the screen at once";
  EXPECT_EQ(w.store.GetInt(keys::Earning), 100);
}

// The second service's rewarded video pays on the same terms as the first service's.
TEST_P(RewardedWatchTest, SecondServicesRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  w.store.SetInt(keys::Earning, 250);
  AdsManager* m = w.AddManager();
  w.Settle();  // the second service becomes ready
  ASSERT_TRUE(w.video->IsReady(m->videoServiceRewardedKey));
  w.world.time().timeScale = 0.0f;
  m->ShowVideoServiceRewardedVideoAd();
  // Checked first, because the plain video pays nothing: showing it by mistake would let the
  // unpaid cases pass for the wrong reason.
  ASSERT_EQ(w.video->lastShownPlacement(), "rewardedVideo");
  w.RunFor(GetParam().seconds);
  ASSERT_TRUE(w.Click("CloseAd"));
  // For this service the balance is read only after a further Settle, so its closing report may
  // arrive with the next frame.
  w.Settle();
  EXPECT_EQ(w.store.GetInt(keys::Earning), 250 + GetParam().paid);
  EXPECT_EQ(w.ToastText() == "100 Coins Added", GetParam().paid > 0);
}

// All three shows share one balance: the plain video leaves it at 0, then the rewarded ones bring
// it to 100 and 200. The repeated presses must not count as shows, or the final count would be 5
// and not 3.
TEST_F(AdsManagerTest, SecondServicePaysOncePerRewardedVideoAndNothingForItsPlainVideo) {
  AdsManager* m = w.AddManager();
  w.Settle();
  m->ShowVideoAd();
  w.RunFor(6.0);
  ASSERT_TRUE(w.Click("CloseAd"));
  w.Settle();
  EXPECT_EQ(w.store.GetInt(keys::Earning), 0) << "the plain video pays nothing";
  for (int video = 1; video <= 2; ++video) {
    m->ShowVideoServiceRewardedVideoAd();
    m->ShowVideoServiceRewardedVideoAd();  // a second press while the video runs changes nothing
    w.RunFor(6.0);
    ASSERT_TRUE(w.Click("CloseAd"));
    EXPECT_FALSE(w.Click("CloseAd"));
    w.Settle();
    EXPECT_EQ(w.store.GetInt(keys::Earning), 100 * video);
  }
  EXPECT_EQ(w.video->showCount(), 3);
}

// A balance near the top of the saved integer stops there instead of wrapping to a debt.
TEST_F(AdsManagerTest, ARewardNearTheLargestBalanceStopsThere) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  // The balance is 40 below the top, so a full reward of 100 would pass the limit by 60.
  w.store.SetInt(keys::Earning, kTop - 40);
  AdsManager* m = w.AddManager();
  w.Settle();
  m->ShowVideoServiceRewardedVideoAd();
  w.RunFor(6.0);
  ASSERT_TRUE(w.Click("CloseAd"));
  w.Settle();
  EXPECT_EQ(w.store.GetInt(keys::Earning), kTop);
  // The other service now pays into a balance already at the top, which must stay exactly there.
  m->ShowAdmobRewardedVideo();
  w.Settle();
  m->ShowAdmobRewardedVideo();
  w.RunFor(6.0);
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_EQ(w.store.GetInt(keys::Earning), kTop);
}

// The first asks come before any Settle, while the service is not ready, so each one initializes
// it again and shows nothing.
TEST_F(AdsManagerTest, VideoServiceNotReadyRestartsTheServiceAndToastsOnlyForTheRewardedOne) {
  AdsManager* m = w.AddManager();
  // Serves as the baseline, so the test does not depend on how often the start itself initializes
  // the service.
  const int starts = w.video->initializeCount();
  m->ShowVideoAd();
  EXPECT_EQ(w.video->initializeCount(), starts + 1);
  EXPECT_EQ(w.ToastText(), "") << "the plain video is skipped silently";
  m->ShowVideoServiceRewardedVideoAd();
  EXPECT_EQ(w.video->initializeCount(), starts + 2);
  EXPECT_EQ(w.ToastText(), "Video Ad Not Available");
  EXPECT_EQ(w.video->showCount(), 0);

  // The restarts must leave the service usable: once settled, the same ask shows a video.
  w.Settle();
  m->ShowVideoAd();
  EXPECT_EQ(w.video->showCount(), 1);
  EXPECT_EQ(w.video->lastShownPlacement(), VideoAdService::kDefaultPlacement);
}

TEST_F(AdsManagerTest, BannerIsRequestedOnceAndAgainAfterDestroy) {
  // Bottom differs from the fixture's default of Top, so the position check below proves that the
  // choice reaches the banner.
  AdsManager* m = w.AddManager(false, BannerPosition::Bottom);
  m->ShowBannerAd();
  auto first = m->bannerView;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position(), AdvertPosition::Bottom);
  w.Settle();
  EXPECT_TRUE(m->isBannerShowing);
  EXPECT_TRUE(w.Active("HouseAdBanner"));

  m->ShowBannerAd();
  EXPECT_EQ(m->bannerView, first) << "a banner on screen is not requested again";

  m->DestroyBannerAd();
  EXPECT_FALSE(m->isBannerShowing);
  // The flag falls within DestroyBannerAd itself, but the banner's object is looked up only after
  // a frame has passed.
  w.world.Tick(testing::kFrame);
  EXPECT_FALSE(w.Active("HouseAdBanner"));
  m->ShowBannerAd();
  EXPECT_NE(m->bannerView, first);
  w.Settle();
  EXPECT_TRUE(w.Active("HouseAdBanner"));
}

TEST_F(AdsManagerTest, UnknownBannerPositionKeepsTheCurrentView) {
  AdsManager* m = w.AddManager();
  // The cast gives a value that the manager has no banner position for. There is no view yet, so
  // keeping the current one means staying null.
  m->bannerposition = static_cast<BannerPosition>(7);
  m->ShowBannerAd();
  EXPECT_EQ(m->bannerView, nullptr);
  EXPECT_FALSE(m->isBannerShowing);
}

TEST_F(AdsManagerTest, TestModeUsesThePublishedTestIdentifiersEverywhere) {
  AdsManager* m = w.AddManager(true);
  // Settings returns by value; binding the result to a const reference keeps it alive to the end
  // of the test.
  const GameSettings& s = Settings();
  EXPECT_EQ(w.ads->appId(), s.adsTestAppId);
  EXPECT_EQ(m->Test_AppId, s.adsTestAppId);
  EXPECT_EQ(m->VideoServiceAdID, s.videoTestGameId);
  EXPECT_TRUE(w.video->testMode());
  EXPECT_EQ(w.video->gameId(), s.videoTestGameId);

  m->ShowBannerAd();
  m->ShowInterstitialAd();
  m->ShowAdmobRewardedVideo();
  // No Settle is needed before these reads, because the unit identifier is fixed when the ad is
  // requested.
  EXPECT_EQ(m->bannerView->unitId(), s.testBannerUnitId);
  EXPECT_EQ(m->interstitial->unitId(), s.testInterstitialUnitId);
  EXPECT_EQ(m->rewardedAd->unitId(), s.testRewardedUnitId);
  m->ShowVideoAd();  // not ready: restarted, still in test mode
  EXPECT_TRUE(w.video->testMode());
}

TEST_F(AdsManagerTest, RealModeUsesTheBuildIdentifiers) {
  AdsManager* m = w.AddManager(false);
  m->ShowBannerAd();
  m->ShowInterstitialAd();
  m->ShowAdmobRewardedVideo();
  EXPECT_EQ(m->bannerView->unitId(), m->AdmobBannerID);
  EXPECT_EQ(m->interstitial->unitId(), m->AdmobInterstitialID);
  EXPECT_EQ(m->rewardedAd->unitId(), m->AdmobRewardedID);
  // Were the two identifiers equal, the banner check above could not tell real mode from test
  // mode.
  EXPECT_NE(m->AdmobBannerID, Settings().testBannerUnitId);
}

TEST_F(AdsManagerTest, DemoPanelTogglesTheNativePanelAndReachesTheManager) {
  AdsManager* m = w.AddManager();
  GameObject* native = w.world.CreateObject("NativeAdObject");
  native->SetActive(false);
  auto* demo = w.world.CreateObject("Orvik_Demo")->AddComponent<Orvik_Demo>();
  demo->NativeAdObject = native;
  demo->PlayNativeAd();
  EXPECT_TRUE(native->activeSelf());
  demo->PlayNativeAd();
  EXPECT_FALSE(native->activeSelf());
  // The test never hands the manager to the demo panel, so a requested interstitial shows that the
  // panel found it by itself.
  demo->PlayInterstitialAd();
  EXPECT_NE(m->interstitial, nullptr);
}

}  // namespace
}  // namespace furrow
