// The game's data is read and checked once: every shipped file into one GameData, and a folder
// with a damaged file refused with the file's name, before any scene is built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/debug_log.h"
#include "platform/store/memory_store.h"
#include "scenes/game_data.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_file.h"

using namespace furrow;
namespace fs = std::filesystem;

namespace {

TEST(GameData, HoldsEveryShippedFile) {
  const auto data = GameData::Load(FURROW_DATA_DIR);
  EXPECT_EQ(data->levels.size(), LevelFile::LoadAll(FURROW_DATA_DIR "/levels").size());
  for (size_t i = 0; i < data->levels.size(); ++i) EXPECT_EQ(data->levels[i]->index, static_cast<int>(i));
  EXPECT_FALSE(data->tractors.empty());
  EXPECT_FALSE(data->menuTexts.about.empty());
  EXPECT_FALSE(data->settings.packageIdentifier.empty());
}

// A copy of the data folder with one file replaced; removed again at the end.
class DamagedFolder {
 public:
  DamagedFolder(const std::string& file, const std::string& content)
      : dir_(fs::temp_directory_path() /
             ("furrow-game-data-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(dir_);
    fs::copy(FURROW_DATA_DIR, dir_, fs::copy_options::recursive);
    std::ofstream(dir_ / file, std::ios::trunc) << content;
  }
  ~DamagedFolder() { fs::remove_all(dir_); }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(GameData, ADamagedFileIsRefusedByName) {
  for (const char* file : {"levels/level_01.json", "tractors.json", "menu_texts.json", "settings.json", "house_ads.json"}) {
    SCOPED_TRACE(file);
    DamagedFolder folder(file, "{ \"index\": 1, ");
    try {
      GameData::Load(folder.path());
      ADD_FAILURE() << "a damaged file was taken";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(fs::path(file).filename().string()), std::string::npos) << e.what();
    }
  }
}

// Gameplay builds from the data it is given, after the folder it came from is gone.
TEST(GameData, GameplayBuildsWithoutReadingAFile) {
  MemoryStore store;
  Debug::SetSink([](std::string_view) {});
  std::shared_ptr<const GameData> data;
  {
    DamagedFolder copy("notes.txt", "");
    data = GameData::Load(copy.path());
  }
  {
    World world;
    world.SetStore(&store);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    SceneManager& scenes = world.AddSystem<SceneManager>(world);
    scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps(data));
    EXPECT_TRUE(scenes.StartAt(GameplayScene::kName));
    EXPECT_NE(world.Find("LevelsManager"), nullptr);
  }
  Debug::SetSink(nullptr);
}

}  // namespace
