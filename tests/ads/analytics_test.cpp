/*
 * Checks that analytics events reach a file as one JSON object per line, that an event's name is
 * its text followed by the level, and that a file which cannot be written does not stop the play.
 * The fixture joins a temporary folder, a world whose service writes into it, and a manager that
 * has run one frame. Tests send events and read the file back at once, with no further tick.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/analytics_manager.h"
#include "platform/core/world.h"
#include "platform/services/analytics_service.h"
#include "platform/services/diagnostics.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Owns a freshly made folder and removes it with all its contents when destroyed.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the final name over the six X characters in place, so it needs a writable
    // buffer, and the path is taken from that buffer afterwards.
    std::string pattern = (fs::temp_directory_path() / "furrow-analytics-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempFolder() {
    // With an error_code remove_all reports failure without throwing a filesystem error, which
    // matters in a destructor, where an escaping exception would end the program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// Returns the names in file order. A missing file gives an empty list, while a line that is not
// JSON or has no "event" throws and so fails the test.
std::vector<std::string> EventsIn(const fs::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event"));
  return events;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  // Nothing here creates the "nested" folder, so the service has to make it before its first
  // write.
  AnalyticsTest() : file(folder.path / "nested" / "analytics.jsonl") {
    world.AddSystem<AnalyticsService>(file);
    manager = world.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    world.Tick(1.0f / 60);
  }
  // Declared first because file is built from its path, and so destroyed last, after the world and
  // its service are gone.
  TempFolder folder;
  fs::path file;
  World world;
  AnalyticsManager* manager = nullptr;
};

struct NameCase {
  const char* name;
  int level;
  const char* event;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << "\"" << c.name << "\" " << c.level; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class AnalyticsNameTest : public AnalyticsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AnalyticsNameTest, NameIsFollowedByTheLevelNumber) {
  manager->OrvikAnalyticsEvent(GetParam().name, GetParam().level);
  EXPECT_EQ(EventsIn(file), std::vector<std::string>{GetParam().event});
}

// The number is appended without a separator and keeps its sign: "Level" with -2 gives "Level-2".
// An empty name leaves the number alone, and level 0 is still written.
INSTANTIATE_TEST_SUITE_P(Names, AnalyticsNameTest,
                         ::testing::Values(NameCase{"Level", 3, "Level3"}, NameCase{"Level", -2, "Level-2"},
                                           NameCase{"", 7, "7"}, NameCase{"", -2, "-2"},
                                           NameCase{"Level", 0, "Level0"}));

TEST_F(AnalyticsTest, RegistersAtStartAndAppendsOneLinePerEvent) {
  EXPECT_EQ(AnalyticsManager::instance.Get(), manager);
  AnalyticsManager::LevelStarted(4);
  AnalyticsManager::LevelCompleted(4);
  manager->OrvikAnalyticsEvent("Level", 5);
  EXPECT_EQ(EventsIn(file), (std::vector<std::string>{"LevelStart4", "LevelComplete4", "Level5"}));

  // A later run appends to what is there.
  AnalyticsService again(file);
  again.SendCustomEvent("Level6");
  EXPECT_EQ(EventsIn(file).size(), 4u);
  EXPECT_EQ(EventsIn(file).back(), "Level6");
}

TEST_F(AnalyticsTest, UnwritableFileIsReportedAndThePlayGoesOn) {
  // A regular file cannot hold children, so the write fails whatever rights the test runs with.
  fs::path blocker = folder.path / "blocker";
  std::ofstream(blocker) << "a file where a folder should be";
  DiagnosticsRecord record;
  AnalyticsService service(blocker / "analytics.jsonl", record);
  EXPECT_FALSE(service.SendCustomEvent("Level1"));
  EXPECT_FALSE(service.SendCustomEvent("Level2"));
  ASSERT_EQ(record.lines.size(), 1u) << "reported once";
  EXPECT_EQ(record.lines[0].rfind("analytics: ", 0), 0u) << record.lines[0];
  EXPECT_NE(record.lines[0].find(blocker.string()), std::string::npos) << record.lines[0];
}

TEST(AnalyticsPathTest, DefaultFileLivesInTheGamesDataFolder) {
  const char* old = getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/furrow-xdg", 1);
  EXPECT_EQ(AnalyticsService::DefaultPath(), fs::path("/tmp/furrow-xdg/furrow/analytics.jsonl"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: falls back to HOME
  EXPECT_EQ(AnalyticsService::DefaultPath().filename(), "analytics.jsonl");
  EXPECT_NE(AnalyticsService::DefaultPath(), fs::path("relative/dir/furrow/analytics.jsonl"));
  // The variable belongs to the whole process, so it is put back for later tests, and unset again
  // if it was unset before. The checks above are EXPECTs, which do not return on failure, so this
  // line is still reached.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace furrow
