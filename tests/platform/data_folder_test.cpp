#include "platform/services/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace furrow {
namespace {

namespace fs = std::filesystem;

// A scratch prefix laid out as an install is (bin/ and share/furrow/data/), removed afterwards.
class DataFolderInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() / ("furrow_prefix_" + std::to_string(::getpid()));
    fs::create_directories(prefix_ / "bin");
  }
  void TearDown() override { fs::remove_all(prefix_); }
  fs::path prefix_;
};

TEST_F(DataFolderInstall, FindsTheDataInstalledBesideTheProgram) {
  fs::create_directories(prefix_ / "share/furrow/data");
  EXPECT_EQ(DataFolder::InstalledBeside(prefix_ / "bin/furrow"), prefix_ / "share/furrow/data");
}

TEST_F(DataFolderInstall, FindsNothingWhenNoDataIsInstalled) {
  EXPECT_TRUE(DataFolder::InstalledBeside(prefix_ / "bin/furrow").empty());
  // A file of that name is not a data folder.
  fs::create_directories(prefix_ / "share/furrow");
  { std::ofstream(prefix_ / "share/furrow/data") << "x"; }
  EXPECT_TRUE(DataFolder::InstalledBeside(prefix_ / "bin/furrow").empty());
}

TEST(DataFolder, ARunFromTheBuildTreeReadsTheSourceData) {
  // The test programs live in the build tree, with no installed data beside them.
  DataFolder::Set({});
  if (const char* env = std::getenv("FURROW_DATA"); env && *env) GTEST_SKIP() << "FURROW_DATA is set";
  EXPECT_TRUE(fs::exists(DataFolder::Path() / "levels"));
  EXPECT_TRUE(DataFolder::InstalledBeside(fs::read_symlink("/proc/self/exe")).empty());
}

}  // namespace
}  // namespace furrow
