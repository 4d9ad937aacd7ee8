/*
 * Checks the loading of the settings and house ad files, the worker that delays ad loads, and the
 * ad services and views built on them. The file tests write a document to a TempFile, load it
 * through ErrorOf and look for the file and field in the message. The worker tests post a job and
 * drain the report it returns. The service tests load an ad in an AdsWorld, let it settle, show
 * it, let time run and click "CloseAd", so the order of those calls matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "ads_fixture.h"
#include "platform/core/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/advert_worker.h"
#include "platform/services/native_ad_loader.h"
#include "platform/services/cross_promo_view.h"
#include "platform/services/diagnostics.h"
#include "platform/services/game_settings.h"
#include "platform/services/house_ad_catalog.h"
#include "platform/services/house_ad_view.h"
#include "platform/services/settings_file_error.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using testing::AdsWorld;
using testing::kFrame;

// A file in the temp folder with the given text, removed afterwards.
class TempFile {
 public:
  // mkstemp fills in the X's and creates the file in one step, so tests running side by side get
  // different files. The descriptor is closed at once because the text is written through the
  // path.
  explicit TempFile(const std::string& text) {
    std::string pattern = (fs::temp_directory_path() / "furrow-settings-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path = pattern;
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // loader opens the file.
    std::ofstream(path) << text;
  }
  ~TempFile() {
    // The overload with an error code does not throw when the file cannot be removed, which
    // matters in a destructor.
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  fs::path path;
};

// Parsed anew on each call, so a test may damage its copy without touching the next one.
nlohmann::json ValidSettings() {
  std::ifstream in(FURROW_DATA_DIR "/settings.json");
  return nlohmann::json::parse(in);
}

// The error message for a settings document, or "" when it loads.
template <class Loader>
std::string ErrorOf(const std::string& text, Loader load, fs::path* where = nullptr) {
  TempFile f(text);
  // The file is removed when this function returns; the path handed out is for comparing with the
  // message, not for opening.
  if (where) *where = f.path;
  // Only a SettingsFileError becomes text. An exception of another type passes through to the
  // test, so a loader throwing the wrong type does not go unnoticed.
  try {
    load(f.path);
  } catch (const SettingsFileError& e) {
    return e.what();
  }
  return "";
}

TEST(GameSettingsTest, ShippedFileLoads) {
  GameSettings s = GameSettings::Load(FURROW_DATA_DIR "/settings.json");
  EXPECT_FALSE(s.storeListingPrefix.empty());
  EXPECT_NE(s.bannerUnitId, s.testBannerUnitId);
  EXPECT_EQ(s.videoRewardedPlacement, "rewardedVideo");
}

// One way to spoil valid settings, and the text its error has to contain; `what` labels the case
// in a failure's trace.
struct BadSettings {
  const char* what;
  std::function<void(nlohmann::json&)> damage;
  const char* mustMention;
};

TEST(GameSettingsTest, MalformedFileNamesTheFileAndTheField) {
  // Each case spoils one value of a valid document, so the error comes from that value. When "ads"
  // is the number 3, the message names a field inside it, "ads.appId", and not "ads" itself.
  const BadSettings cases[] = {
      {"missing field", [](nlohmann::json& j) { j["ads"]["units"].erase("banner"); }, "\"ads.units.banner\" is missing"},
      {"wrong type", [](nlohmann::json& j) { j["links"]["privacyPolicy"] = 5; }, "\"links.privacyPolicy\" must be a string"},
      {"empty", [](nlohmann::json& j) { j["packageIdentifier"] = ""; }, "\"packageIdentifier\" must not be empty"},
      {"not an object", [](nlohmann::json& j) { j["ads"] = 3; }, "\"ads.appId\" is missing"},
      // Links go to the system's handler: a local file or a program is never one of them.
      {"local file", [](nlohmann::json& j) { j["links"]["privacyPolicy"] = "file:///etc/passwd"; },
       "\"links.privacyPolicy\" must be a web address starting with https:// or http://"},
      {"a path", [](nlohmann::json& j) { j["links"]["storePage"] = "/usr/bin/xterm"; }, "\"links.storePage\" must be a web"},
      {"a space", [](nlohmann::json& j) { j["links"]["storeListingPrefix"] = "https://a b/?id="; },
       "\"links.storeListingPrefix\" must be a web address starting with https:// or http://, without spaces"},
      {"odd identifier", [](nlohmann::json& j) { j["packageIdentifier"] = "org.furrow&x=1"; },
       "\"packageIdentifier\" may hold only letters, digits, '.' and '_'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = ValidSettings();
    c.damage(j);
    fs::path file;
    const std::string err = ErrorOf(j.dump(), [](const fs::path& p) { GameSettings::Load(p); }, &file);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.mustMention), std::string::npos) << err;
  }
  // The last two checks fail before a field is read: one text breaks off in the middle, the other
  // file does not exist.
  EXPECT_NE(ErrorOf("{ \"ads\": ", [](const fs::path& p) { GameSettings::Load(p); }).find("not valid JSON"),
            std::string::npos);
  EXPECT_THROW(GameSettings::Load("/nonexistent/settings.json"), SettingsFileError);
}

TEST(HouseAdCatalogTest, MalformedAdNamesItsIndexAndField) {
  auto load = [](const fs::path& p) { HouseAdCatalog::Load(p); };
  const std::string ok = R"({"headline":"h","body":"b","advertiser":"a","callToAction":"c","icon":"i","colour":[1,2,3]})";
  // Puts the good ad first, so the ad under test has index 1 and its errors must say "ads[1]".
  auto doc = [&](const std::string& second) { return R"({"reward":{"amount":5,"type":"coins"},"ads":[)" + ok + "," + second + "]}"; };
  // Two good ads load without an error, which ties the failures below to what was changed.
  EXPECT_EQ(ErrorOf(doc(ok), load), "");
  EXPECT_NE(ErrorOf(doc(R"({"headline":"h"})"), load).find("\"ads[1].body\" is missing"), std::string::npos);
  EXPECT_NE(ErrorOf(doc(R"({"headline":"h","body":"b","advertiser":"a","callToAction":"c","icon":"i","colour":[1,2,300]})"), load)
                .find("\"ads[1].colour[2]\""),
            std::string::npos);
  // An empty list is refused even though the reward beside it is valid.
  EXPECT_NE(ErrorOf(R"({"reward":{"amount":5,"type":"coins"},"ads":[]})", load).find("\"ads\""), std::string::npos);
}

// Both files go through the same reader: text that is not one plain JSON document, a number that
// overflows and a folder are refused by file (and field where there is one), as is a whole number
// that only fits after a cast.
TEST(SettingsAndHouseAdsTest, WhatIsNotPlainJsonIsRefusedByFileAndField) {
  auto settings = [](const fs::path& p) { GameSettings::Load(p); };
  auto ads = [](const fs::path& p) { HouseAdCatalog::Load(p); };
  std::ifstream shippedAds(FURROW_DATA_DIR "/house_ads.json");
  const nlohmann::json adsDoc = nlohmann::json::parse(shippedAds);
  const std::string settingsText = ValidSettings().dump(2);
  // `spoil` works on a copy, so adsDoc stays as shipped for the next case.
  auto adsWith = [&](std::function<void(nlohmann::json&)> spoil) {
    nlohmann::json j = adsDoc;
    spoil(j);
    return j.dump(2);
  };
  // Edits the text because 1e999 fits no double and so cannot be put in through a json value. If
  // `from` is not found the text stays as it was, and the case fails for want of the overflow
  // message.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The amount 123456789 is only a marker that `replaced` finds in the dumped text. The colour
  // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and pass as valid. The list of 65 ads is
  // one over the limit of 64.
  const struct {
    const char* what;
    bool houseAds;
    std::string text;
    std::vector<std::string> mentions;  // besides the file
  } cases[] = {
      {"settings with trailing text", false, settingsText + "\n{}", {"not valid JSON", "line"}},
      {"settings with an overflowing number", false, replaced(settingsText, "\"org.furrow.farming\"", "1e999"),
       {"field 'packageIdentifier'", "number overflow"}},
      {"house ads with trailing text", true, adsWith([](nlohmann::json&) {}) + " x", {"not valid JSON"}},
      {"a reward that overflows", true, replaced(adsWith([](nlohmann::json& j) { j["reward"]["amount"] = 123456789; }), "123456789", "1e999"),
       {"field 'reward.amount'", "number overflow"}},
      {"a reward beyond the limit", true, adsWith([](nlohmann::json& j) { j["reward"]["amount"] = 1e300; }),
       {"\"reward.amount\"", "from 0 to 1000000"}},
      {"a negative reward", true, adsWith([](nlohmann::json& j) { j["reward"]["amount"] = -10; }), {"\"reward.amount\""}},
      {"a colour above 32 bits", true, adsWith([](nlohmann::json& j) { j["ads"][1]["colour"][0] = 4294967297ull; }),
       {"\"ads[1].colour[0]\"", "from 0 to 255"}},
      {"a colour of texts", true, adsWith([](nlohmann::json& j) { j["ads"][0]["colour"][2] = "x"; }), {"\"ads[0].colour[2]\""}},
      {"too many ads", true, adsWith([](nlohmann::json& j) { j["ads"] = nlohmann::json(std::vector<nlohmann::json>(65, j["ads"][0])); }),
       {"\"ads\"", "1 to 64"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file;
    const std::string err = c.houseAds ? ErrorOf(c.text, ads, &file) : ErrorOf(c.text, settings, &file);
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the path.
    EXPECT_EQ(err.rfind(file.string() + ": ", 0), 0u) << err;
    for (const std::string& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << m << " in: " << err;
  }
  // The process id keeps this folder apart from that of another run at the same time.
  const fs::path folder = fs::temp_directory_path() / ("furrow-settings-folder-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Two lambdas never share a type, so both are wrapped in std::function to stand in one list.
  for (const auto& load : {std::function<void(const fs::path&)>(settings), std::function<void(const fs::path&)>(ads)}) {
    try {
      load(folder);
      // Without this, a loader that returned normally would let the test pass.
      ADD_FAILURE() << "a folder was read";
    } catch (const SettingsFileError& e) {
      EXPECT_EQ(std::string(e.what()), folder.string() + ": is a folder, not a file");
    }
  }
  fs::remove_all(folder);
}

TEST(AdvertWorkerTest, ReportsRunOnTheDrainingThreadOnly) {
  AdvertWorker worker(0);
  std::thread::id jobThread, reportThread;
  bool reported = false;
  // The job runs on the worker's thread and returns its report, a second function that Drain calls
  // on the thread of its caller. Each notes its thread for the checks below.
  worker.Post([&]() -> AdvertWorker::Report {
    jobThread = std::this_thread::get_id();
    return [&] {
      reportThread = std::this_thread::get_id();
      reported = true;
    };
  });
  // Waits for the job but not for its report, which still counts as pending until Drain has run
  // it.
  worker.WaitIdle();
  EXPECT_FALSE(reported) << "nothing reaches the game before the main thread drains";
  EXPECT_EQ(worker.pending(), 1);
  worker.Drain();
  EXPECT_TRUE(reported);
  EXPECT_NE(jobThread, std::this_thread::get_id());
  EXPECT_EQ(reportThread, std::this_thread::get_id());
  EXPECT_EQ(worker.pending(), 0);
}

TEST(AdvertWorkerTest, WaitingJobsAreDroppedWhenTheWorkerGoes) {
  bool ran = false;
  {
    AdvertWorker worker(3600);  // an hour: never due while the test runs
    worker.Post([&]() -> AdvertWorker::Report {
      ran = true;
      return {};
    });
  }
  // The worker's destructor has returned by now, so a job run on the way out would have set the
  // flag. That the test gets here at all shows that the destructor does not sit out the hour.
  EXPECT_FALSE(ran);
}

// Headless runs count the load delay in game frames, so whether an ad is up at a given frame is
// the same on every machine.
TEST(AdvertWorkerTest, TheFrameClockRunsJobsOnTheMainThreadAfterTheDelayInGameTime) {
  World world;
  AdvertWorker worker(1.5, AdvertWorker::Clock::Frames);
  // The delay is measured on this world's time, which moves on with Tick.
  worker.UseClock(world.time());
  std::thread::id jobThread;
  int reports = 0, reloadsReported = 0;
  worker.Post([&]() -> AdvertWorker::Report {
    jobThread = std::this_thread::get_id();
    return [&] {
      ++reports;
      // A reload posted by a report waits its own delay.
      worker.Post([&]() -> AdvertWorker::Report { return [&] { ++reloadsReported; }; });
    };
  });
  worker.WaitIdle();  // nothing in the background to wait for
  int frames = 0;
  // The limit of 1000 frames makes the test fail, not hang, if the report never comes.
  while (reports == 0 && frames < 1000) {
    world.Tick(kFrame);
    worker.Drain();
    ++frames;
  }
  EXPECT_EQ(frames, 90) << "due once 1.5 s (90 frames) of game time have passed";
  EXPECT_EQ(jobThread, std::this_thread::get_id());
  EXPECT_EQ(worker.pending(), 1) << "the reload";
  // The reload was posted while frame 90 was being drained and counts from there: 89 more frames
  // are too few, and the next one makes it due.
  for (int i = 0; i < 89; ++i) {
    world.Tick(kFrame);
    worker.Drain();
  }
  EXPECT_EQ(reloadsReported, 0);
  world.Tick(kFrame);
  worker.Drain();
  EXPECT_EQ(reloadsReported, 1);
  EXPECT_EQ(worker.pending(), 0);
}

TEST(AdvertWorkerTest, TheFrameClockDoesNotMoveWhileNoFrameRuns) {
  World world;
  AdvertWorker worker(1.5, AdvertWorker::Clock::Frames);
  worker.UseClock(world.time());
  bool reported = false;
  worker.Post([&]() -> AdvertWorker::Report { return [&] { reported = true; }; });
  // However long the machine takes, without frames nothing is due.
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Real time passes here but no Tick runs, so the job stays pending: it is neither run nor
    // dropped.
    worker.Drain();
  }
  EXPECT_FALSE(reported);
  EXPECT_EQ(worker.pending(), 1);
}

TEST(VideoAdServiceTest, PlacementReloadsAfterItWasShownAndRestartResetsReadiness) {
  AdsWorld w;
  w.video->Initialize("game", false);
  EXPECT_FALSE(w.video->IsReady());
  // Initialize only starts the loads; the service becomes ready once they have settled.
  w.Settle();
  EXPECT_TRUE(w.video->IsReady());
  EXPECT_TRUE(w.video->IsReady("rewardedVideo"));

  std::string finished;
  VideoAdService::Result result{};
  w.video->OnFinish += [&](const std::string& p, VideoAdService::Result r) {
    finished = p;
    result = r;
  };
  w.video->Show("rewardedVideo");
  EXPECT_FALSE(w.video->IsReady()) << "one video at a time";
  // One second is less than the whole video, so closing it now gives Skipped.
  w.RunFor(1.0);
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_EQ(finished, "rewardedVideo");
  EXPECT_EQ(result, VideoAdService::Result::Skipped);
  EXPECT_FALSE(w.video->IsReady("rewardedVideo")) << "the shown placement loads its next video";
  // Differs from the answer for "rewardedVideo" just above, so the call without a name does not
  // stand for that placement.
  EXPECT_TRUE(w.video->IsReady());
  w.Settle();
  EXPECT_TRUE(w.video->IsReady("rewardedVideo"));

  // A second Initialize drops what was loaded: the service is not ready until its loads have
  // settled again.
  w.video->Initialize("game", true);
  EXPECT_FALSE(w.video->IsReady());
  w.Settle();
  EXPECT_TRUE(w.video->IsReady());
}

TEST(HouseAdViewTest, VideoCountsUnscaledTimeAndShowsTheCountdown) {
  AdsWorld w;
  bool closed = false, watched = false;
  HouseAd ad{"Headline", "Body", "Us", "Go", "icon", Color::Green()};
  HouseAdView::OpenFullScreen(w.world, ad, HouseAdView::Kind::Video, 5.0, "",
                              [&](bool full) {
                                closed = true;
                                watched = full;
                              });
  // Stops scaled game time, so a countdown that ran on it would stay at 5 s.
  w.world.time().timeScale = 0.0f;
  w.world.Tick(kFrame);
  Text* countdown = w.world.Find("HouseAdCountdown")->GetComponent<Text>();
  // One frame has passed and about 4.98 s are left, which the text still shows as 5.
  EXPECT_EQ(countdown->text, "Video ends in 5 s");
  w.RunFor(5.0);
  EXPECT_EQ(countdown->text, "Video complete");
  // The close callback reports whether the video was watched to its end; here it has run its full
  // 5 seconds.
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(watched);
}

TEST(CrossPromoViewTest, ShowsOnePromotionAtATimeUntilClosed) {
  AdsWorld w;
  CrossPromoView& view = CrossPromoView::Of(w.world);
  view.SetPromotionsFile(FURROW_DATA_DIR "/house_ads.json");
  // Later counts are compared with this one, so the test does not rely on a view that starts at
  // zero.
  const int before = view.shownCount();
  view.ShowAsInterstitial(w.world);
  // The second call comes while the first promotion is up and must neither replace it nor count.
  view.ShowAsInterstitial(w.world);
  EXPECT_TRUE(view.isShowing());
  EXPECT_EQ(view.shownCount(), before + 1);
  EXPECT_TRUE(w.Active("HouseAdInterstitial"));
  ASSERT_TRUE(w.Click("CloseAd"));
  // The view is free again as soon as the click is handled; the ad's object is looked for only
  // after one more frame.
  EXPECT_FALSE(view.isShowing());
  w.world.Tick(kFrame);
  EXPECT_FALSE(w.Active("HouseAdInterstitial"));
}

TEST(CrossPromoViewTest, UnreadablePromotionsShowNothing) {
  AdsWorld w;
  CrossPromoView& view = CrossPromoView::Of(w.world);
  view.SetPromotionsFile("/nonexistent/house_ads.json");
  DiagnosticsRecord record;
  view.SetDiagnostics(record);
  view.ShowAsInterstitial(w.world);
  // `record` is local to this test, so the view goes back to the standard error output before the
  // record is gone.
  view.SetDiagnostics(Diagnostics::Stderr());
  EXPECT_FALSE(view.isShowing());
  ASSERT_EQ(record.lines.size(), 1u);
  EXPECT_EQ(record.lines[0].rfind("cross promotion: ", 0), 0u) << record.lines[0];
  EXPECT_NE(record.lines[0].find("/nonexistent/house_ads.json"), std::string::npos) << record.lines[0];
  view.SetPromotionsFile(FURROW_DATA_DIR "/house_ads.json");
}

// How long the video runs before it is closed, and whether that earns the reward.
struct RewardedCase {
  double seconds;
  bool rewarded;
};

// GoogleTest finds this overload by the parameter's type and prints, say, "5 s" for a case;
// without it the case would show as raw bytes.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class RewardedAdvertTest : public ::testing::TestWithParam<RewardedCase> {};

// The reward is the house ads' own, reported before the close and only after the whole video.
TEST_P(RewardedAdvertTest, ReportsTheCataloguesRewardBeforeTheCloseOnlyWhenWatched) {
  AdsWorld w;
  auto rewarded = w.ads->CreateRewarded("unit");
  // Both events write to one list, so comparing it checks their order as well as their content.
  std::vector<std::string> heard;
  rewarded->OnUserEarnedReward += [&](const AdvertReward& r) {
    // The cast gives "10", where std::to_string of a floating-point amount would give "10.000000".
    heard.push_back(r.type + " " + std::to_string(static_cast<int>(r.amount)));
  };
  rewarded->OnAdClosed += [&] { heard.push_back("closed"); };
  rewarded->LoadAd(AdvertRequest::Default());
  w.Settle();
  ASSERT_TRUE(rewarded->IsLoaded());
  rewarded->Show();
  ASSERT_TRUE(rewarded->isShowing());
  EXPECT_FALSE(rewarded->IsLoaded()) << "one video shows once";
  w.RunFor(GetParam().seconds);
  ASSERT_TRUE(w.Click("CloseAd"));
  EXPECT_FALSE(rewarded->isShowing());
  const std::vector<std::string> expected =
      GetParam().rewarded ? std::vector<std::string>{"coins 10", "closed"} : std::vector<std::string>{"closed"};
  EXPECT_EQ(heard, expected);
}

// Closing after 1 s leaves just "closed" in the list; after 5 s the video is over and "coins 10"
// comes before it.
INSTANTIATE_TEST_SUITE_P(Durations, RewardedAdvertTest,
                         ::testing::Values(RewardedCase{1.0, false}, RewardedCase{5.0, true}));

TEST(AdsServiceTest, AnInterstitialDestroyedWhileLoadingNeverLoadsOrShows) {
  AdsWorld w;
  auto interstitial = w.ads->CreateInterstitial("unit");
  bool loaded = false;
  interstitial->OnAdLoaded += [&] { loaded = true; };
  interstitial->LoadAd(AdvertRequest::Default());
  // Destroyed before Settle, while the load is still under way, so what the load would report has
  // to be discarded.
  interstitial->Destroy();
  w.Settle();
  EXPECT_FALSE(loaded);
  // Show on the destroyed ad must do nothing: no state change and no ad object in the world.
  interstitial->Show();
  EXPECT_FALSE(interstitial->isShowing());
  EXPECT_FALSE(w.Active("HouseAdInterstitial"));
}

// A native ad loader holds itself until its ad arrives, and through the service's context the
// worker holds that report: when the world (and with it the service) goes first, the loader,
// the context and the worker go too, on either clock.
TEST(AdsServiceTest, ALoadStillUnderWayGoesWithItsService) {
  for (bool frames : {false, true}) {
    SCOPED_TRACE(frames ? "frame clock" : "real clock");
    // A weak pointer watches the loader without keeping it alive. It is declared outside the block
    // so that it can be asked after the world has gone.
    std::weak_ptr<NativeAdLoader> loader;
    bool delivered = false;
    {
      World world;
      AdvertServiceConfig c = testing::InstantConfig();
      c.loadDelaySeconds = 3600;  // never due while the test runs
      c.delaysInGameTime = frames;
      AdsService& ads = world.AddSystem<AdsService>(c);
      auto made = ads.CreateNativeAdLoader("unit");
      made->OnUnifiedNativeAdLoaded += [&](std::shared_ptr<NativeAdContent>) { delivered = true; };
      made->LoadAd(AdvertRequest::Default());
      loader = made;
      world.Tick(kFrame);
      ASSERT_FALSE(loader.expired()) << "the loader keeps itself while its load runs";
    }
    // The world, its service and `made` have all gone, so a loader still alive here would be held
    // by its own unfinished load.
    EXPECT_TRUE(loader.expired());
    EXPECT_FALSE(delivered);
  }
}

TEST(AdsServiceTest, BadHouseAdsFileMeansNoAdLoadsAndNoCrash) {
  World world;
  AdvertServiceConfig c = testing::InstantConfig();
  c.houseAdsFile = "/nonexistent/house_ads.json";
  DiagnosticsRecord record;
  AdsService& ads = world.AddSystem<AdsService>(c, record);
  // The unreadable file is reported while the service is being built, before an ad is asked for,
  // and in a single line.
  ASSERT_EQ(record.lines.size(), 1u);
  EXPECT_EQ(record.lines[0].rfind("ads: ", 0), 0u) << record.lines[0];
  EXPECT_NE(record.lines[0].find("/nonexistent/house_ads.json"), std::string::npos) << record.lines[0];
  auto interstitial = ads.CreateInterstitial("unit");
  bool loaded = false;
  interstitial->OnAdLoaded += [&] { loaded = true; };
  interstitial->LoadAd(AdvertRequest::Default());
  // Waiting for the worker and running a frame gives a load the time to report, so a flag still
  // false means that no ad came, not that it is late.
  ads.worker().WaitIdle();
  world.Tick(kFrame);
  EXPECT_FALSE(loaded);
  interstitial->Show();
  EXPECT_FALSE(interstitial->isShowing());
}

}  // namespace
}  // namespace furrow
