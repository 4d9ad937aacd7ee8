/*
 * Checks the local application services and the mini map through their public results. The link
 * tests put a scripted xdg-open first on PATH, let the services start it, wait for it to end and
 * then read the files it wrote, so they see the arguments as a real handler would get them.
 * Messages go to a DiagnosticsRecord that the tests search. The mini map tests place a vehicle and
 * a goal in a world and compare heading, bearing and distance with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/diagnostics.h"
#include "platform/services/local_app_services.h"
#include "platform/services/mini_map.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Every line the services reported, one after another.
std::string Lines(const DiagnosticsRecord& log) {
  std::string all;
  for (const std::string& line : log.lines) all += line + "\n";
  return all;
}

TEST(AppServicesTest, QualityLevelsAreClampedToTheSixNamedOnes) {
  LocalAppServices services(false);
  // Before anything is set, the level is the highest one, index 5.
  EXPECT_EQ(services.GetQualityLevel(), AppServices::kQualityLevelCount - 1);
  struct Case {
    int asked, applied;
  };
  // Values outside 0 to 5 go to the nearer end: 6 gives 5 and -1 gives 0. The extremes check that
  // this holds far from the range too.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 5}, Case{-1, 0}, Case{1000, 5}, Case{INT32_MIN, 0}}) {
    services.SetQualityLevel(c.asked);
    EXPECT_EQ(services.GetQualityLevel(), c.applied) << c.asked;
  }
  EXPECT_EQ(AppServices::QualityName(0), "Very Low");
  EXPECT_EQ(AppServices::QualityName(2), "Medium");
  EXPECT_EQ(AppServices::QualityName(5), "Ultra");
  // The name lookup clamps as well, so index 9 reads as the last name.
  EXPECT_EQ(AppServices::QualityName(9), "Ultra");
}

TEST(AppServicesTest, SleepQuitAndPackageIdentifier) {
  LocalAppServices services(false, "org.example.fields");
  services.SetSleepTimeout(AppServices::kNeverSleep);
  EXPECT_EQ(services.sleepTimeout(), AppServices::kNeverSleep);
  EXPECT_FALSE(services.quitRequested());
  services.Quit();
  EXPECT_TRUE(services.quitRequested());
  EXPECT_EQ(services.packageIdentifier(), "org.example.fields");
  EXPECT_EQ(LocalAppServices(false).packageIdentifier(), "com.furrow.game");
  // An explicitly empty identifier falls back to the same default as leaving the argument out.
  EXPECT_EQ(LocalAppServices(false, "").packageIdentifier(), "com.furrow.game");
}

TEST(AppServicesTest, AreTheWorldsAndAMissingOneFailsLoudly) {
  World world;
  EXPECT_FALSE(world.hasAppServices());
  EXPECT_THROW(world.appServices(), std::logic_error);
  LocalAppServices services(false);
  world.SetAppServices(&services);
  EXPECT_EQ(&world.appServices(), &services);
}

// A stand-in link handler first on PATH that writes each argument it got on a line of its own.
class FakeLinkHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("furrow-links-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    record_ = dir_ / "argv.txt";
    const fs::path script = dir_ / "xdg-open";
    // Besides one line per argument, the script writes the argument count to a second file. An
    // argument containing a line break would look like two lines, so the lines alone could not
    // prove how many arrived.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record_.string()
                          << "'; done\necho \"$#\" > '" << (dir_ / "argc.txt").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* old = std::getenv("PATH");
    oldPath_ = old ? old : "";
    // Prepended, not replaced: the script wins the lookup, while ordinary commands such as touch
    // remain reachable, which the shell test depends on.
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    // Only the path is set. The file must not exist unless a command inside an address was
    // executed.
    injected_ = dir_ / "injected";
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  std::vector<std::string> RecordedArgs() const {
    std::vector<std::string> lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int RecordedCount() const {
    // Stays at -1 when the count file does not exist, which tells a handler that did not run from
    // one that ran with no arguments.
    int n = -1;
    std::ifstream(dir_ / "argc.txt") >> n;
    return n;
  }

  fs::path dir_, record_, injected_;
  std::string oldPath_;
};

TEST_F(FakeLinkHandler, TheAddressReachesTheHandlerAsOneArgumentNeverThroughAShell) {
  // Packs a space, an ampersand, a semicolon, both forms of command substitution and a pipe into
  // one address. A shell would split it and create the marker file; a direct start passes it on
  // unchanged.
  const std::string url = "https://example.org/a b?q=1&r=2; touch " + injected_.string() + " $(touch " +
                          injected_.string() + ") `touch " + injected_.string() + "` | cat";
  DiagnosticsRecord log;
  LocalAppServices services(true, "com.furrow.game", log);
  ASSERT_TRUE(services.OpenURL(url)) << Lines(log);
  // The handler runs on its own, so its files can be read only after this wait.
  services.WaitForLinkHandlers();
  EXPECT_EQ(RecordedCount(), 1);
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{url});
  EXPECT_FALSE(fs::exists(injected_));
  EXPECT_EQ(services.requestedUrls(), std::vector<std::string>{url});
}

TEST_F(FakeLinkHandler, HeadlessRunsOnlyRecordTheRequest) {
  DiagnosticsRecord log;
  LocalAppServices services(false, "com.furrow.game", log);
  // The request counts as successful even though no handler is started.
  EXPECT_TRUE(services.OpenURL("https://example.org/privacy"));
  services.WaitForLinkHandlers();
  EXPECT_FALSE(fs::exists(record_));
  EXPECT_EQ(services.requestedUrls(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_NE(Lines(log).find("https://example.org/privacy"), std::string::npos);
}

TEST_F(FakeLinkHandler, AddressesTheHandlerWouldMisreadAreRefused) {
  DiagnosticsRecord log;
  LocalAppServices services(true, "com.furrow.game", log);
  // Covers an empty address, two that look like options, a line break and a zero byte. The
  // explicit length of 11 keeps the zero byte and the letter after it; without it the string would
  // end at the ninth character.
  for (std::string bad : {std::string(), std::string("--help"), std::string("-x"), std::string("https://a\nb"),
                          std::string("https://a\0b", 11)}) {
    EXPECT_FALSE(services.OpenURL(bad)) << bad;
  }
  services.WaitForLinkHandlers();
  EXPECT_FALSE(fs::exists(record_));
  // A refused address is not recorded as requested, unlike one accepted in a headless run.
  EXPECT_TRUE(services.requestedUrls().empty());
  EXPECT_NE(Lines(log).find("may not start with '-'"), std::string::npos) << Lines(log);
}

TEST(AppServicesLinks, AMissingHandlerIsReportedNotFatal) {
  const char* old = std::getenv("PATH");
  const std::string oldPath = old ? old : "";
  setenv("PATH", "/nonexistent-furrow-dir", 1);
  DiagnosticsRecord log;
  LocalAppServices services(true, "com.furrow.game", log);
  const bool opened = services.OpenURL("https://example.org");
  // PATH is put back before any check, so that later tests in this process find it intact.
  setenv("PATH", oldPath.c_str(), 1);
  services.WaitForLinkHandlers();
  EXPECT_FALSE(opened);
  EXPECT_NE(Lines(log).find("could not start xdg-open"), std::string::npos) << Lines(log);
}

class MiniMapTest : public ::testing::Test {
 protected:
  MiniMapTest() {
    map = world.CreateObject("MiniMap")->AddComponent<MiniMap>();
    vehicle = world.CreateObject("Tractor");
    goal = world.CreateObject("Goal");
  }
  World world;
  MiniMap* map;
  GameObject* vehicle;
  GameObject* goal;
};

TEST_F(MiniMapTest, BearingIsTheTurnFromTheVehiclesHeadingToTheTarget) {
  EXPECT_EQ(MiniMap::instance.Get(), map);
  map->SetTarget(vehicle);
  map->RefreshCompassTarget(&goal->transform);
  struct Case {
    float yaw;
    Vec3 goal;
    float heading, bearing, distance;
  };
  // The bearing is the goal's direction minus the heading, brought into half a turn either way. At
  // yaw 270 with the goal at -z, it is 180 - 270 = -90. Directly behind is expected as 180, not
  // -180. The goal at (-10, 5, 0) is 10 away because height is left out.
  const std::vector<Case> cases = {
      {0, {0, 0, 10}, 0, 0, 10},       // straight ahead
      {0, {10, 0, 0}, 0, 90, 10},      // to the right (+x)
      {0, {-10, 5, 0}, 0, -90, 10},    // to the left; height does not count
      {90, {0, 0, 10}, 90, -90, 10},   // facing +x, the goal at +z is on the left
      {270, {0, 0, -3}, 270, -90, 3},  // facing -x, -z is on the left
      {180, {0, 0, 10}, 180, 180, 10}, // behind
  };
  for (const Case& c : cases) {
    vehicle->transform.SetRotation(Quat::Euler(0, c.yaw, 0));
    goal->transform.SetPosition(c.goal);
    world.Tick(1.0f / 60.0f);
    EXPECT_NEAR(map->heading(), c.heading, 1e-3f) << c.yaw;
    EXPECT_NEAR(map->bearingToTarget(), c.bearing, 1e-3f) << c.yaw;
    EXPECT_NEAR(map->distanceToTarget(), c.distance, 1e-4f) << c.yaw;
    EXPECT_TRUE(map->hasBearing());
  }
}

TEST_F(MiniMapTest, FollowsTheNewTargetAndLosesDestroyedOnes) {
  map->SetTarget(vehicle);
  map->RefreshCompassTarget(&goal->transform);
  goal->transform.SetPosition({0, 0, 5});
  // Called without an argument it keeps the current target and measures again at once, with no
  // tick needed.
  map->RefreshCompassTarget();
  EXPECT_NEAR(map->distanceToTarget(), 5.0f, 1e-4f);

  GameObject* drone = world.CreateObject("Drone");
  drone->transform.SetPosition({0, 0, 4});
  map->SetTarget(drone);
  // Switching the vehicle also measures at once: the drone at z 4 is 1 away from the goal at z 5.
  EXPECT_NEAR(map->distanceToTarget(), 1.0f, 1e-4f);

  world.Destroy(goal);
  // After this tick the map must have let go of the destroyed goal by itself, with no call telling
  // it to.
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(map->compassTarget);
  EXPECT_FALSE(map->hasBearing());
  // Null is a valid target and simply leaves the map without a bearing.
  map->RefreshCompassTarget(nullptr);
  EXPECT_FALSE(map->hasBearing());
}

}  // namespace
}  // namespace furrow
