#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "scenes/level_file.h"

using namespace furrow;

namespace {

// The shipped campaign, read the way the game reads it.
class CampaignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { levels = new std::vector<LevelData>(LevelFile::LoadAll(FURROW_DATA_DIR "/levels")); }
  static void TearDownTestSuite() {
    delete levels;
    levels = nullptr;
  }
  static std::vector<LevelData>* levels;
};

std::vector<LevelData>* CampaignTest::levels = nullptr;

TEST_F(CampaignTest, TwentyFiveLevelsWithDroneLevelsAtTheirPlaces) {
  ASSERT_EQ(levels->size(), 25u);
  for (const LevelData& l : *levels) {
    SCOPED_TRACE(l.file);
    EXPECT_EQ(l.kind == LevelKind::Drone, LevelFile::IsDroneLevel(l.index));
  }
}

TEST_F(CampaignTest, EveryMachineWorksAtLeastTwoFields) {
  std::map<std::string, int> uses;
  for (const LevelData& l : *levels)
    if (l.kind == LevelKind::Field) ++uses[l.machine];
  for (const char* kind : {"Plaining", "Ploughing", "Seeding", "Watering", "Spraying", "Harvesting"})
    EXPECT_GE(uses[kind], 2) << kind;
}

TEST_F(CampaignTest, TransportLevelsCarryEachLoad) {
  std::set<std::string> loads;
  int transport = 0;
  for (const LevelData& l : *levels) {
    if (l.kind != LevelKind::Transport) continue;
    ++transport;
    if (l.Transport_Cow) loads.insert("cow");
    if (l.Transport_Milk) loads.insert("milk");
    if (l.Transport_Wheat) loads.insert("wheat");
  }
  EXPECT_GE(transport, 3);
  EXPECT_EQ(loads, (std::set<std::string>{"cow", "milk", "wheat"}));
}

TEST_F(CampaignTest, PumpsMarkersSwapsAndFlyovers) {
  int pumps = 0;
  for (const LevelData& l : *levels) {
    SCOPED_TRACE(l.file);
    if (l.petrolPump) ++pumps;
    EXPECT_FALSE(l.directionsTowardsField.empty());
    EXPECT_FALSE(l.directionsTowardsGarage.empty());
    if (l.kind == LevelKind::Field) {
      EXPECT_FALSE(l.finishedLook.empty());
      EXPECT_FALSE(l.unfinishedLook.empty());
    }
    if (l.field) {
      EXPECT_GE(l.flyover.size(), 2u);
    }
  }
  EXPECT_GE(pumps, 4);
}

TEST_F(CampaignTest, FieldsGrowToOverTwoThousandCells) {
  int first = -1, last = -1, previous = 0;
  for (const LevelData& l : *levels) {
    if (l.kind != LevelKind::Field) continue;
    const int cells = l.field->cellCount();
    if (first < 0) first = cells;
    EXPECT_GE(cells, previous) << l.file << ": a later field is smaller than an earlier one";
    previous = last = cells;
  }
  EXPECT_LT(first, 100) << "the first field is a short one";
  EXPECT_GE(last, 2000);
}

// The fixed start: the tractor at the origin facing +z, the getting-in point beside it, parking
// where it started; a transport level's start and its getting-in point side by side.
TEST_F(CampaignTest, LayoutsAgreeWithTheFarmyard) {
  for (const LevelData& l : *levels) {
    SCOPED_TRACE(l.file);
    Vec3 vehicle = l.kind == LevelKind::Transport ? l.tractorReposition->position
                   : l.kind == LevelKind::Drone   ? l.suv->position
                                                  : Vec3{};
    EXPECT_LT((l.tractorTrigger.position - vehicle).Length(), 3.5f) << "the getting-in point stands by the vehicle";
    EXPECT_LT((l.parking.position - vehicle).Length(), 7.0f) << "the way back ends at the start";
    if (l.field)
      for (const Vec3 p : {l.tractorTrigger.position, l.connector.position, vehicle}) {
        const FieldData& f = *l.field;
        const bool inside = p.x >= f.origin.x - 1 && p.x <= f.origin.x + f.cols * f.pitch + 1 && p.z >= f.origin.z - 1 &&
                            p.z <= f.origin.z + f.rows * f.pitch + 1;
        EXPECT_FALSE(inside) << "the yard lies outside the field";
      }
  }
}

}  // namespace

namespace {

// The SUV never reaches the drone's field: its entrance stands on the straight road from the SUV's
// spot to the launch pad, clear of the pad, so the field's introduction plays on the way.
TEST_F(CampaignTest, DroneLevelsPutTheFieldEntranceOnTheRoadToThePad) {
  int drones = 0;
  for (const LevelData& l : *levels) {
    if (l.kind != LevelKind::Drone) continue;
    SCOPED_TRACE(l.file);
    ++drones;
    ASSERT_TRUE(l.fieldEntrance && l.droneLaunch && l.suv);
    const Vec3 from = l.suv->position, to = l.droneLaunch->position, gate = l.fieldEntrance->position;
    const Vec3 road = to - from;
    const float along = Dot(gate - from, road) / road.SqrLength();
    const Vec3 nearest = from + road * along;
    EXPECT_GT(along, 0.5f);
    EXPECT_LT((gate - nearest).Length(), 1.0f) << "the gate stands on the road";
    EXPECT_GT((to - gate).Length(), 2.5f + 1.5f + 2.0f) << "clear of the pad";
  }
  EXPECT_EQ(drones, 3);
}

// The field-finished list of a drone level is read over the drone's picture: the SUV and its
// camera come back only when its last text is passed, so no text may tell the player he is
// already back in the SUV.
TEST_F(CampaignTest, DroneLevelsSendThePlayerBackToTheSuvOnlyAfterTheFieldFinishedTexts) {
  for (const LevelData& l : *levels) {
    if (l.kind != LevelKind::Drone) continue;
    SCOPED_TRACE(l.file);
    ASSERT_FALSE(l.FarmingCompleteInstructions.empty());
    for (const std::string& text : l.FarmingCompleteInstructions) {
      EXPECT_EQ(text.find("back in the SUV"), std::string::npos) << text;
      EXPECT_EQ(text.find("in the SUV again"), std::string::npos) << text;
    }
    EXPECT_NE(l.FarmingCompleteInstructions.back().find("Next takes you back to the SUV"), std::string::npos)
        << "the last text says what its Next does";
  }
}

}  // namespace
