/*
 * Checks that window settings survive a save and a load, and that a missing, damaged or unwritable
 * file is handled without an exception. The fixture gives each test a path in a temporary folder,
 * and each test reads the outcome from the returned settings or result and from the text written
 * to the log stream.
 */
#if FURROW_TEST_RENDER
#include "app/window_runner_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace furrow {
namespace {

class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at once out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("furrow_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    // Only the path is set, no folder is made: the save test thus needs Save to create both
    // levels, and the no-file test finds nothing there.
    path_ = dir_ / "furrow" / "window.json";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(path_.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path_) << text;
  }
  std::filesystem::path dir_, path_;
};

TEST_F(WindowSettingsFile, RemembersWhatWasSaved) {
  WindowRunnerSettings s;
  // The size and fullscreen differ from the defaults (1280 by 720, windowed), so a Load that fell
  // back to them would fail here.
  s.width = 1600;
  s.height = 900;
  s.x = 40;
  s.y = 30;
  s.fullscreen = true;
  std::ostringstream log;
  ASSERT_TRUE(s.Save(path_, log)) << log.str();
  const WindowRunnerSettings back = WindowRunnerSettings::Load(path_, log);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_EQ(back.x, 40);
  EXPECT_EQ(back.y, 30);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(log.str(), "");
}

TEST_F(WindowSettingsFile, NoFileGivesTheDefaultWindowQuietly) {
  std::ostringstream log;
  const WindowRunnerSettings s = WindowRunnerSettings::Load(path_, log);
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 720);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(log.str(), "");
}

TEST_F(WindowSettingsFile, ABadFileIsNamedAndTheGoodPartsKept) {
  struct Case {
    const char* text;
    const char* complaint;  // part of the message
    int width, height;
    bool fullscreen;
  };
  // Each field falls back on its own: width 10 is below 320 and becomes 1280, while height 800
  // beside it is kept. Text that does not parse, or is no object, gives all defaults.
  const Case cases[] = {
      {"{\"width\": 1600, \"height\"", "not valid JSON", 1280, 720, false},
      {"[1, 2]", "must hold an object", 1280, 720, false},
      {"{\"width\": 10, \"height\": 800}", "\"width\" must be a whole number from 320", 1280, 800, false},
      {"{\"width\": \"wide\", \"height\": 900}", "\"width\"", 1280, 900, false},
      {"{\"width\": 1500, \"height\": 99999}", "\"height\"", 1500, 720, false},
      {"{\"fullscreen\": \"yes\"}", "\"fullscreen\" must be true or false", 1280, 720, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(c.text);
    std::ostringstream log;
    const WindowRunnerSettings s = WindowRunnerSettings::Load(path_, log);
    EXPECT_NE(log.str().find(c.complaint), std::string::npos) << log.str();
    EXPECT_NE(log.str().find(path_.string()), std::string::npos) << "the message names the file";
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
  }
}

TEST_F(WindowSettingsFile, AnUnwritablePlaceIsReported) {
  // The settings folder's place is taken by a plain file.
  std::filesystem::create_directories(dir_);
  // With a file named "furrow" there, the parent folder of path_ cannot be created.
  std::ofstream(dir_ / "furrow") << "not a folder";
  std::ostringstream log;
  EXPECT_FALSE(WindowRunnerSettings{}.Save(path_, log));
  EXPECT_NE(log.str().find("window"), std::string::npos) << log.str();
}

}  // namespace
}  // namespace furrow
#endif
