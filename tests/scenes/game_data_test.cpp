// The game's data is read and checked once: every shipped file into one GameData, and a folder
// with a damaged file refused with the file's name, before any scene is built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "art/icon_picture.h"
#include "level/gameplay_manager.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/services/house_ad_catalog.h"
#include "platform/services/native_ad_content.h"
#include "platform/store/memory_store.h"
#include "scenes/game_data.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_file.h"

using namespace furrow;
namespace fs = std::filesystem;

namespace {

// The numbers a text speaks of, written in digits or in words ("twenty-five", "5").
std::vector<int> NumbersIn(const std::string& text) {
  static const char* const kUnits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                       "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                       "seventeen", "eighteen", "nineteen"};
  static const char* const kTens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  auto wordValue = [&](const std::string& w) -> int {
    for (int i = 0; i < 20; ++i)
      if (w == kUnits[i]) return i;
    for (int t = 0; t < 8; ++t) {
      const std::string tens = kTens[t];
      if (w == tens) return 20 + 10 * t;
      for (int u = 1; u < 10; ++u)
        if (w == tens + "-" + kUnits[u]) return 20 + 10 * t + u;
    }
    return -1;
  };
  std::vector<int> numbers;
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) : ' ';
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
      word += c;
      continue;
    }
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
      numbers.push_back(std::stoi(word));
    else if (const int v = wordValue(word); v >= 0)
      numbers.push_back(v);
    word.clear();
  }
  return numbers;
}

TEST(HouseAds, ReadNumbersInDigitsAndWords) {
  EXPECT_EQ(NumbersIn("Twenty-seven fields, 500 xp, one tractor and three-quarters"), (std::vector<int>{27, 500, 1}));
  EXPECT_EQ(NumbersIn("No number here"), std::vector<int>{});
}

// Every number an ad speaks of is one the game bears out: its levels (all, or of one kind), its
// tractors (all, or those to buy) or what a level pays. Each ad's icon is a picture the art draws.
TEST(HouseAds, SpeakTrueOfTheShippedGameAndHaveDrawnIcons) {
  const auto data = GameData::Load(FURROW_DATA_DIR);
  const auto catalog = HouseAdCatalog::Load(FURROW_DATA_DIR "/house_ads.json");
  ASSERT_NE(catalog, nullptr);
  std::set<int> facts = {static_cast<int>(data->levels.size()), static_cast<int>(data->tractors.size()),
                         static_cast<int>(data->tractors.size()) - 1, GameplayManager::kLevelReward};
  for (LevelKind kind : {LevelKind::Field, LevelKind::Transport, LevelKind::Drone})
    facts.insert(static_cast<int>(std::count_if(data->levels.begin(), data->levels.end(),
                                                [&](const auto& level) { return level->kind == kind; })));
  for (size_t i = 0; i < catalog->size(); ++i) {
    const HouseAd& ad = catalog->Pick(i);
    SCOPED_TRACE(ad.headline);
    for (const std::string* text : {&ad.headline, &ad.body, &ad.callToAction})
      for (int n : NumbersIn(*text)) EXPECT_TRUE(facts.count(n)) << n << " in \"" << *text << "\"";
    EXPECT_TRUE(IconPicture::Knows(ad.icon)) << ad.icon;
  }
  EXPECT_TRUE(IconPicture::Knows(NativeAdContent(catalog->Pick(0), "unit").GetAdChoicesLogoTexture()));
}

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
             ("furrow-game-data-" + std::to_string(getpid()) + "-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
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

// An ad's icon names one of the pictures the game draws, or the file is refused naming the ad.
TEST(GameData, AHouseAdIconThatNoPictureHasIsRefused) {
  std::ifstream in(FURROW_DATA_DIR "/house_ads.json");
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* icon : {"house_icon_nothing", "adchoices_logo"}) {
    SCOPED_TRACE(icon);
    std::string text = shipped;
    const size_t at = text.find("house_icon_drone");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("house_icon_drone").size(), icon);
    DamagedFolder folder("house_ads.json", text);
    try {
      GameData::Load(folder.path());
      ADD_FAILURE() << "an unknown icon was taken";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), (folder.path() / "house_ads.json").string() + ": field \"ads[1].icon\" is \"" +
                                           icon + "\", which is none of the pictures house_icon_tractor, "
                                           "house_icon_drone, house_icon_trailer, house_icon_garage");
    }
  }
}

// A level's props and looks name models the game makes, or the level file is refused by field.
TEST(GameData, ALevelModelThatTheGameDoesNotMakeIsRefused) {
  std::ifstream in(FURROW_DATA_DIR "/levels/level_00.json");
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* model;  // the first of its kind in the file becomes "castle"
    const char* field;
  } cases[] = {{"\"barn\"", "props[0].mesh"}, {"\"wheat_sack\"", "finishedLook[0].mesh"},
               {"\"cone\"", "unfinishedLook[0].mesh"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::string text = shipped;
    const size_t at = text.find(c.model);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.model).size(), "\"castle\"");
    DamagedFolder folder("levels/level_00.json", text);
    try {
      GameData::Load(folder.path());
      ADD_FAILURE() << "an unknown model was taken";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind((folder.path() / "levels/level_00.json").string() + ": field '" + c.field +
                                  "' is \"castle\", which is no model the game makes; one of ",
                              0),
                0u)
          << message;
      EXPECT_NE(message.find("barn, "), std::string::npos) << message;
    }
  }
}

// Gameplay builds from the data it is given, after the folder it came from is gone.
TEST(GameData, GameplayBuildsWithoutReadingAFile) {
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  std::shared_ptr<const GameData> data;
  {
    DamagedFolder copy("notes.txt", "");
    data = GameData::Load(copy.path());
  }
  {
    World world;
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    SceneManager& scenes = world.AddSystem<SceneManager>(world);
    scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps(data));
    EXPECT_TRUE(scenes.StartAt(GameplayScene::kName));
    EXPECT_NE(world.Find("LevelsManager"), nullptr);
  }
}

}  // namespace
