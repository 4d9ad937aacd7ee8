// Two options of one run that name the same file are found, whichever way the path is spelt
// and through links, so the run cannot write a replay or a picture over the save or the script.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_options.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

TEST(FileOptions, TheSameFileByAnyPathIsAClash) {
  const fs::path dir = fs::temp_directory_path() / ("furrow-file-options-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "save.db") << "x";
  std::ofstream(dir / "other.db") << "y";
  fs::create_symlink(dir / "save.db", dir / "link.db");
  fs::create_hard_link(dir / "save.db", dir / "hard.db");
  const struct {
    fs::path a, b;
    bool clash;
  } cases[] = {
      {dir / "save.db", dir / "save.db", true},
      {dir / "save.db", dir / "sub" / ".." / "save.db", true},
      {dir / "save.db", dir / "link.db", true},
      {dir / "save.db", dir / "hard.db", true},
      {dir / "new.replay", dir / "." / "new.replay", true},  // neither exists yet
      {dir / "save.db", dir / "other.db", false},
      {dir / "save.db", dir / "new.replay", false},
      {dir / "save.db", "", false},  // an option not given
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.string() + " / " + c.b.string());
    const FileOptions::Named files[] = {{"--save", c.a}, {"--script", "unrelated.txt"}, {"--record", c.b}};
    const auto clash = FileOptions::FirstClash(files);
    ASSERT_EQ(clash.has_value(), c.clash);
    if (clash) {
      EXPECT_EQ(*clash, "--save and --record name the same file \"" + c.b.string() +
                            "\": the run would write over what it reads; give each its own file");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow
