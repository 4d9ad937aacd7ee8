/*
 * Writes level files as JSON into a temporary folder and checks which ones LevelFile accepts, what
 * it reads from them and what it says when it refuses. Cases start from one small valid level,
 * spoil part of it and save it, so the error can be traced to that part. A refusal has to arrive
 * as a LevelFileError whose text starts with the file's path and names the field or the mistake.
 * Load covers one file; LoadAll covers a folder, where index numbers, file names and gaps come
 * into play.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/level_file.h"

using namespace furrow;
using nlohmann::json;

namespace {

// A spot on the ground, at height 0 and facing yaw 0, in the form the level file uses for a place.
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
  // The process id keeps test programs that run at once apart, and the test name keeps apart the
  // tests of one program. The fixture is constructed while its test is current, so
  // current_test_info is not null here.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("furrow-levels-" + std::to_string(getpid()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary that is closed at the end of its statement, so the file is complete
  // when the path is returned. Writing to the same name again replaces the file.
  std::filesystem::path Write(const json& j, const std::string& name = "level_00.json") {
    auto p = dir / name;
    std::ofstream(p) << j.dump(2);
    return p;
  }
  // An empty result means the level loaded. Any exception other than LevelFileError passes through
  // and fails the test.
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
  // One way to spoil the valid level, with the field name that the message must then contain.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  };
  // A few cases differ from valid input only in the case of a letter, which shows that keys, cells
  // and machines are matched exactly. Where the name to look for is 'field', the quotes keep it
  // from matching names such as field.cell.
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
    // A fresh copy for each case, so that one fault does not hide the next. A file that loads
    // gives an empty message, in which neither search succeeds, so wrongful acceptance fails as
    // well.
    json j = FieldLevel();
    c.spoil(j);
    std::string err = ErrorOf(j);
    EXPECT_NE(err.find("level_00.json"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.field), std::string::npos) << c.what << ": " << err;
  }
}

// The cell kind is read once, as an enum, from the class name the file gives.
TEST_F(LevelFileTest, EachMachineLoadsTheCellKindItWorks) {
  // Spraying works the same cells as watering. CellKind also has a Spraying value, but no machine
  // in this table uses it.
  const std::pair<const char*, CellKind> cases[] = {
      {"Plaining", CellKind::Tile},         {"Ploughing", CellKind::Plowing},
      {"Seeding", CellKind::Seeding},       {"Watering", CellKind::Watering},
      {"Spraying", CellKind::Watering},     {"Harvesting", CellKind::Harvesting},
  };
  for (const auto& [machine, cell] : cases) {
    json j = FieldLevel();
    j["machine"] = machine;
    // Machine and cell have to change together, since a cell of the wrong kind for the machine is
    // refused.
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

// Target and cell count are both 6 here. Ploughing refuses that pair because it needs a spare
// cell, while harvesting accepts it.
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

// Numbers outside 32 bits or outside a float, wrong types and sizes a level cannot need are
// refused with the field and the limit, before anything is built from them.
TEST_F(LevelFileTest, NumbersTypesAndSizesOutsideTheLimitsAreRefusedByField) {
  // The file text of the smallest level after `spoil`, with the marker number replaced by `raw`.
  auto text = [](std::function<void(json&)> spoil, const std::string& raw = "") {
    json j = FieldLevel();
    spoil(j);
    std::string t = j.dump(2);
    // A json value cannot hold a number like 1e999, so the spoiled level carries the nine-digit
    // marker 123456789 and the finished text gets the raw number in its place.
    if (const size_t at = t.find("123456789"); !raw.empty() && at != std::string::npos) t.replace(at, 9, raw);
    return t;
  };
  auto props = [](size_t n) {
    json list = json::array();
    for (size_t i = 0; i < n; ++i) list.push_back({{"mesh", "tree"}, {"position", {0, 0, 0}}});
    return list;
  };
  // The numbers just above 32 bits would look valid once cut down: 4294967298 would become 2,
  // 4294967297 would become 1 and 4294967296 would become 0. 50000 times 50000 is 2.5 billion,
  // more than a 32-bit int holds. Such values have to be refused from the full number, not from
  // what is left after a conversion.
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> mentions;  // besides the file's name
  } cases[] = {
      {"rows x cols beyond int", text([](json& j) { j["field"]["rows"] = 50000; j["field"]["cols"] = 50000; }),
       {"'field.rows'", "from 1 to 64"}},
      {"a field that builds for minutes", text([](json& j) { j["field"]["cols"] = 3000; }), {"'field.cols'", "from 1 to 64"}},
      {"rows above 32 bits", text([](json& j) { j["field"]["rows"] = 4294967298ull; }), {"'field.rows'", "whole number"}},
      {"a target above 32 bits", text([](json& j) { j["MaxSliderValue"] = 4294967297ull; }), {"'MaxSliderValue'", "from 1 to 4096"}},
      {"an index above 32 bits", text([](json& j) { j["index"] = 4294967296ull; }), {"'index'", "from 0 to 999"}},
      {"a number overflow", text([](json& j) { j["MaxSliderValue"] = 123456789; }, "1e999"), {"'MaxSliderValue'", "number overflow"}},
      {"an overflow in a position",
       text([](json& j) { j["parking"]["position"][1] = 123456789; }, "-1e999"), {"'parking.position[1]'", "number overflow"}},
      {"a position beyond a float", text([](json& j) { j["parking"]["position"][0] = 1e300; }), {"'parking.position[0]'", "from -1000 to 1000"}},
      {"a position off the map", text([](json& j) { j["connector"]["position"][2] = 5000; }), {"'connector.position[2]'", "from -1000 to 1000"}},
      {"a position of texts", text([](json& j) { j["parking"]["position"] = {"x", 0, 0}; }), {"'parking.position[0]'"}},
      {"a position of booleans", text([](json& j) { j["parking"]["position"] = {true, false, true}; }), {"'parking.position[0]'"}},
      {"a yaw as a text", text([](json& j) { j["parking"]["yaw"] = "north"; }), {"'parking.yaw'", "number"}},
      {"a spinning yaw", text([](json& j) { j["parking"]["yaw"] = 1e9; }), {"'parking.yaw'", "from -720 to 720"}},
      {"2,000 props on one spot", text([&](json& j) { j["props"] = props(2000); }), {"'props'", "the limit is 64"}},
      {"props as an object", text([](json& j) { j["props"] = json::object(); }), {"'props'", "must be a list"}},
      {"a prop of no size", text([&](json& j) { j["props"] = props(1); j["props"][0]["scale"] = {0, 1, 1}; }),
       {"'props[0].scale[0]'", "from 0.01 to 20"}},
      {"a prop mesh as a number", text([&](json& j) { j["props"] = props(1); j["props"][0]["mesh"] = 3; }),
       {"'props[0].mesh'", "text"}},
      {"a pitch of nothing", text([](json& j) { j["field"]["pitch"] = 0; }), {"'field.pitch'", "from 0.25 to 4"}},
      {"a fly-over key in the past", text([](json& j) { j["flyover"][1]["time"] = -1; }), {"'flyover[1].time'", "from 0 to 120"}},
      {"a fly-over of 100 keys", text([](json& j) { j["flyover"] = json(std::vector<json>(100, j["flyover"][0])); }),
       {"'flyover'", "the limit is 32"}},
      {"an instruction list as a text", text([](json& j) { j["instructions"]["StartInstructions"] = "Go."; }),
       {"'instructions.StartInstructions'", "list of texts"}},
      {"an instruction that is a number", text([](json& j) { j["instructions"]["StartInstructions"] = {"Go.", 4}; }),
       {"'instructions.StartInstructions[1]'", "text"}},
      {"a name as a list", text([](json& j) { j["name"] = {"a"}; }), {"'name'", "text"}},
      {"trailing text", text([](json&) {}) + "\n}", {"not valid JSON"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = dir / "level_00.json";
    std::ofstream(p, std::ios::trunc) << c.file;
    try {
      LevelFile::Load(p);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const LevelFileError& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind(p.string() + ": ", 0), 0u) << m;
      for (const std::string& want : c.mentions) EXPECT_NE(m.find(want), std::string::npos) << want << " in: " << m;
    }
  }
}

// A real level is far inside every limit, and one at the limits still loads.
TEST_F(LevelFileTest, ALevelAtTheLimitsLoads) {
  json j = FieldLevel();
  j["field"]["rows"] = LevelFile::kMaxRows;
  j["field"]["cols"] = LevelFile::kMaxCols;
  // With 64 rows and 64 columns there are 4096 cells, and ploughing needs one more than its
  // target, so 4095 is the highest that loads.
  j["MaxSliderValue"] = LevelFile::kMaxRows * LevelFile::kMaxCols - 1;
  // Both ends of the range are used, so the limits themselves have to be accepted.
  j["parking"]["position"] = {-LevelFile::kMaxCoordinate, 0, LevelFile::kMaxCoordinate};
  j["props"] = json::array();
  for (size_t i = 0; i < LevelFile::kMaxProps; ++i) j["props"].push_back({{"mesh", "tree"}, {"position", {0, 0, 0}}});
  const LevelData l = LevelFile::Load(Write(j));
  EXPECT_EQ(l.field->cellCount(), LevelFile::kMaxRows * LevelFile::kMaxCols);
  EXPECT_EQ(l.props.size(), LevelFile::kMaxProps);
}

TEST_F(LevelFileTest, ARepeatedIndexBlamesTheFileWhoseNameSaysOtherwise) {
  // level_01.json is a copy of level_00.json that kept its index; either name order blames it.
  Write(FieldLevel(0), "level_00.json");
  Write(FieldLevel(0), "level_01.json");
  Write(FieldLevel(2), "level_02.json");
  try {
    LevelFile::LoadAll(dir);
    FAIL() << "a repeated index must be refused";
  } catch (const LevelFileError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.rfind((dir / "level_01.json").string() + ": field 'index' is 0", 0), 0u) << m;
    EXPECT_NE(m.find("level_00.json has too"), std::string::npos) << m;
  }
  std::filesystem::remove(dir / "level_00.json");
  std::filesystem::remove(dir / "level_01.json");
  // Now the wrong file comes first by name, so blaming whichever repeat is met second would fail
  // here. level_02.json is still in the folder from the first half.
  Write(FieldLevel(1), "level_00.json");  // holds 1 by mistake
  Write(FieldLevel(1), "level_01.json");
  try {
    LevelFile::LoadAll(dir);
    FAIL() << "a repeated index must be refused";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind((dir / "level_00.json").string() + ": field 'index' is 1", 0), 0u) << e.what();
  }
}

TEST_F(LevelFileTest, AFolderInALevelsPlaceIsNamed) {
  Write(FieldLevel(0), "level_00.json");
  std::filesystem::create_directory(dir / "level_01.json");
  try {
    LevelFile::LoadAll(dir);
    FAIL() << "a folder must be refused";
  } catch (const LevelFileError& e) {
    // The whole message is compared, since there is no field to name.
    EXPECT_EQ(std::string(e.what()), (dir / "level_01.json").string() + ": is a folder, not a file");
  }
}

TEST_F(LevelFileTest, LoadAllNeedsIndexesWithoutGaps) {
  // Indexes 0 and 2 leave 1 out, and the message has to say which number was expected.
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
