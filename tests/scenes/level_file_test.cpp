#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/level_file.h"

using namespace furrow;
using nlohmann::json;

namespace {

json Place(float x, float z) { return {{"position", {x, 0, z}}, {"yaw", 0}}; }

// The smallest complete ploughing level.
json FieldLevel(int index = 0) {
  json ins;
  for (const char* k : {"StartInstructions", "AfterTractorStartInstructions", "AfterMachineConnectedInstructions",
                        "FieldIntroInstructions", "FarmingCompleteInstructions", "AfterMachineDisconnectedInstructions"})
    ins[k] = {"Go on."};
  return {{"index", index},
          {"kind", "field"},
          {"name", "Test"},
          {"description", "Plough it."},
          {"instructions", ins},
          {"MaxSliderValue", 5},
          {"tractorTrigger", Place(1, 0)},
          {"connector", Place(0, 10)},
          {"machine", "Ploughing"},
          {"machineAt", Place(0, 12)},
          {"field", {{"cell", "Plowing_Trigger"}, {"origin", {20, 0, 20}}, {"rows", 2}, {"cols", 3}}},
          {"fieldEntrance", Place(20, 18)},
          {"disconnector", Place(5, 5)},
          {"parking", Place(0, -3)},
          {"flyover", {{{"time", 0}, {"position", {0, 10, 0}}, {"lookAt", {20, 0, 20}}},
                       {{"time", 3}, {"position", {10, 10, 0}}, {"lookAt", {20, 0, 20}}}}}};
}

class LevelFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("furrow-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const json& j, const std::string& name = "level_00.json") {
    auto p = dir / name;
    std::ofstream(p) << j.dump(2);
    return p;
  }
  std::string ErrorOf(const json& j) {
    try {
      LevelFile::Load(Write(j));
    } catch (const LevelFileError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(LevelFileTest, CompleteLevelLoads) {
  LevelData l = LevelFile::Load(Write(FieldLevel()));
  EXPECT_EQ(l.machine, "Ploughing");
  ASSERT_TRUE(l.field.has_value());
  EXPECT_EQ(l.field->cellCount(), 6);
  EXPECT_EQ(l.MaxSliderValue, 5);
}

TEST_F(LevelFileTest, BadFilesNameTheFieldAtFault) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  };
  const Case cases[] = {
      {"empty list", [](json& j) { j["instructions"]["FieldIntroInstructions"] = json::array(); },
       "instructions.FieldIntroInstructions"},
      {"target of zero", [](json& j) { j["MaxSliderValue"] = 0; }, "MaxSliderValue"},
      {"too few cells for the pass after the target", [](json& j) { j["MaxSliderValue"] = 6; }, "'field'"},
      {"wrong cell for the machine", [](json& j) { j["field"]["cell"] = "Seeding_BushScript"; }, "field.cell"},
      {"unknown cell", [](json& j) { j["field"]["cell"] = "Plowing_trigger"; }, "field.cell"},
      {"cell not a text", [](json& j) { j["field"]["cell"] = 1; }, "field.cell"},
      {"unknown machine kind", [](json& j) { j["machine"] = "ploughing"; }, "machine"},
      {"missing hitching point", [](json& j) { j.erase("connector"); }, "connector"},
      {"misspelt field", [](json& j) { j["MaxSlidervalue"] = 3; }, "MaxSlidervalue"},
      {"vector of two numbers", [](json& j) { j["parking"]["position"] = {1, 2}; }, "parking.position"},
      {"drone kind off its slot", [](json& j) { j["kind"] = "drone"; }, "kind"},
      {"no fly-over", [](json& j) { j.erase("flyover"); }, "flyover"},
  };
  for (const Case& c : cases) {
    json j = FieldLevel();
    c.spoil(j);
    std::string err = ErrorOf(j);
    EXPECT_NE(err.find("level_00.json"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.field), std::string::npos) << c.what << ": " << err;
  }
}

// The cell kind is read once, as an enum, from the class name the file gives.
TEST_F(LevelFileTest, EachMachineLoadsTheCellKindItWorks) {
  const std::pair<const char*, CellKind> cases[] = {
      {"Plaining", CellKind::Tile},         {"Ploughing", CellKind::Plowing},
      {"Seeding", CellKind::Seeding},       {"Watering", CellKind::Watering},
      {"Spraying", CellKind::Watering},     {"Harvesting", CellKind::Harvesting},
  };
  for (const auto& [machine, cell] : cases) {
    json j = FieldLevel();
    j["machine"] = machine;
    j["field"]["cell"] = CellKindName(cell);
    LevelData l = LevelFile::Load(Write(j));
    ASSERT_TRUE(l.field.has_value()) << machine;
    EXPECT_EQ(l.field->cell, cell) << machine;
  }
}

TEST(CellKindTest, EveryKindIsNamedByItsClassAndOnlyExactNamesAreKinds) {
  for (CellKind k : kCellKinds) EXPECT_EQ(CellKindNamed(CellKindName(k)), k) << CellKindName(k);
  EXPECT_STREQ(CellKindName(CellKind::Spraying), "Spraying_BushScript");
  for (const char* notACell : {"", "tile_trigger", "Tile_Trigger ", "Tile", "BushScript"})
    EXPECT_FALSE(CellKindNamed(notACell).has_value()) << notACell;
}

TEST_F(LevelFileTest, HarvestingNeedsOnlyTheTargetCount) {
  json j = FieldLevel();
  j["machine"] = "Harvesting";
  j["field"]["cell"] = "Harvesting_BushScript";
  j["MaxSliderValue"] = 6;  // exactly the six cells
  EXPECT_EQ(ErrorOf(j), "");
}

TEST_F(LevelFileTest, DroneSlotsMustHoldDroneLevels) {
  json j = FieldLevel(5);
  EXPECT_NE(ErrorOf(j).find("'kind'"), std::string::npos);
}

TEST_F(LevelFileTest, NotJsonIsReported) {
  auto p = dir / "level_00.json";
  std::ofstream(p) << "{ not json";
  EXPECT_THROW(LevelFile::Load(p), LevelFileError);
}

TEST_F(LevelFileTest, LoadAllNeedsIndexesWithoutGaps) {
  Write(FieldLevel(0), "level_00.json");
  Write(FieldLevel(2), "level_02.json");
  try {
    LevelFile::LoadAll(dir);
    FAIL() << "a gap must be refused";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find("expected 1"), std::string::npos) << e.what();
  }
}

}  // namespace
