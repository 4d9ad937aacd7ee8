// Field cells: the counting rules, the looks they change to, their timed steps, the machine's
// effect over the field, and one field worked under real physics.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "farming/field_cell.h"
#include "farming/field_work_clock.h"
#include "farming/machine_particles.h"
#include "farming_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// One cell kind: how to make a cell and how to tell it has been worked.
struct CellCase {
  // Ends up as the test's name suffix through the generator below, so it must be unique in the
  // table and made of letters, digits or underscores.
  const char* name;
  // Takes the running fixture as an argument, because the table is built before any test object
  // exists.
  std::function<Behaviour*(FarmingTest&, const Vec3&)> make;
  // Reads the look the cell was left with. Each kind shows its work differently, so the shared
  // test can't check one common property.
  std::function<bool(Behaviour&)> worked;
  bool drone;  // the drone's spraying field finishes through SprayingComplete
};

// gtest finds this by argument lookup and prints the name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// An unchecked downcast: a row's check may be given only cells that the same row's maker built.
template <class T>
T& As(Behaviour& b) {
  return static_cast<T&>(b);
}

// Harvesting is left out on purpose: it counts first and tests for completion afterwards, so it
// finishes one entry earlier and has its own test.
const CellCase kCountedBeforeTest[] = {
    {"Tile", [](FarmingTest& t, const Vec3& at) -> Behaviour* { return t.TileCell(at); },
     [](Behaviour& c) { return !c.gameObject()->activeSelf(); }, false},
    {"Plowing", [](FarmingTest& t, const Vec3& at) -> Behaviour* { return t.PlowingCell(at); },
     [](Behaviour& c) { return c.gameObject()->GetComponent<MeshRenderer>()->enabled() && !FarmingTest::VolumeOn(c); },
     false},
    {"Seeding", [](FarmingTest& t, const Vec3& at) -> Behaviour* { return t.SeedingCell(at); },
     [](Behaviour& c) {
       // In this kind the bush is an object that gets switched on; in the watering row it is a
       // component that gets enabled. Hence the different calls for the same idea.
       auto& s = As<Seeding_BushScript>(c);
       return s.Bush->activeSelf() && s.Particle->activeSelf() && !FarmingTest::VolumeOn(c);
     },
     false},
    {"Watering", [](FarmingTest& t, const Vec3& at) -> Behaviour* { return t.WateringCell(at); },
     [](Behaviour& c) {
       auto& w = As<Watering_BushScript>(c);
       return w.Bush->enabled() && w.Particle->activeSelf() && !FarmingTest::VolumeOn(c);
     },
     false},
    {"Spraying", [](FarmingTest& t, const Vec3& at) -> Behaviour* { return t.SprayingCell(at); },
     [](Behaviour& c) { return As<Spraying_BushScript>(c).Particle->activeSelf() && !FarmingTest::VolumeOn(c); },
     true},
};

// The fixture already derives from the gtest base class, so the parameter comes in through the
// interface alone; TestWithParam would add that base a second time.
class CountingRuleTest : public FarmingTest, public ::testing::WithParamInterface<CellCase> {};

// Max = 10: ten cells count, the eleventh finishes the field and is not worked; after that cells
// only count, past the target, with no second completion.
TEST_P(CountingRuleTest, TheCellAfterTheTargetFinishesTheFieldAndLaterCellsOnlyCount) {
  const CellCase& kind = GetParam();
  Options o;
  o.maxSliderValue = 10;
  // The spraying row needs an SUV level, as its completion is expected to lead to parking and not
  // to the unhitching point.
  o.suv = kind.drone;
  BuildLevel(o);
  std::vector<Behaviour*> cells;
  for (int i = 0; i < 13; ++i) cells.push_back(kind.make(*this, {10.0f * static_cast<float>(i), 0, 500}));
  Collider& machine = Tagged("Machine");

  // Calling the handler directly makes each call exactly one entry, with no physics involved.
  // After i = 9 the counter and the bar both stand at 10.
  for (int i = 0; i < 10; ++i) {
    cells[static_cast<size_t>(i)]->OnTriggerEnter(machine);
    EXPECT_EQ(level->CropsCounter, i + 1);
    EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(i + 1));
    EXPECT_TRUE(kind.worked(*cells[static_cast<size_t>(i)])) << i;
  }
  // The bar is full here, yet the field is still open: these kinds look at the target before they
  // count, so completion waits for one more entry.
  EXPECT_FLOAT_EQ(slider->value(), slider->maxValue());
  EXPECT_FALSE(level->isFieldInstructionComplete);

  // This entry finds 10 of 10 and is spent on completion: the counter stays at 10 and the cell
  // keeps its unworked look and its volume.
  cells[10]->OnTriggerEnter(machine);
  EXPECT_EQ(level->CropsCounter, 10);
  EXPECT_FALSE(kind.worked(*cells[10]));
  EXPECT_TRUE(level->isFieldInstructionComplete);
  EXPECT_TRUE(gm->BoolFarmingCompleteInstruction);
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "done 1");
  // The two completions lead different ways: the tractor to the unhitching point, the drone's
  // SUV straight to parking.
  EXPECT_EQ(Shown(level->DisConnectorTrigger), !kind.drone);
  EXPECT_EQ(Shown(level->TractorParkingTrigger), kind.drone);

  // Both entries now count, 10 to 11 to 12. Cell 10 is entered again to show that the entry which
  // finished the field did not use it up.
  cells[11]->OnTriggerEnter(machine);
  cells[10]->OnTriggerEnter(machine);
  EXPECT_EQ(level->CropsCounter, 12);
  EXPECT_TRUE(kind.worked(*cells[11]));
  EXPECT_TRUE(kind.worked(*cells[10]));
  // The counter is at 12, but the bar stays at its maximum of 10.
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(level->InstructionCounter, 1);  // the field-finished list was not started again
}

// Each row becomes its own test, named after the kind, so a failure points to one cell type.
INSTANTIATE_TEST_SUITE_P(Cells, CountingRuleTest, ::testing::ValuesIn(kCountedBeforeTest),
                         [](const auto& info) { return std::string(info.param.name); });

// Readers of the field (the automated player) find a cell of any kind through the one base.
TEST_F(FarmingTest, EveryKindOfCellIsFoundThroughTheFieldCellBase) {
  BuildLevel();
  std::vector<Behaviour*> cells;
  float x = 0;
  // x is raised before each use, so the cells stand at 10, 20, 30, 40 and 50, and the harvesting
  // cell follows at 60.
  for (const CellCase& kind : kCountedBeforeTest) cells.push_back(kind.make(*this, {x += 10, 0, 500}));
  cells.push_back(HarvestingCell({x += 10, 0, 500}));
  // Five rows from the table plus the harvesting cell; a row added to the table changes this
  // number.
  ASSERT_EQ(cells.size(), 6u);
  // Comparing with the cell itself shows that the lookup by base type returns this very component,
  // which a non-null check would not.
  for (Behaviour* c : cells) EXPECT_EQ(c->gameObject()->GetComponent<FieldCell>(), c) << c->gameObject()->name;
}

// With a target of 3 the third cut both counts and completes. A kind that tests before it counts
// would need a fourth entry.
TEST_F(FarmingTest, HarvestingFinishesOnTheCutThatReachesTheTarget) {
  Options o;
  o.maxSliderValue = 3;
  BuildLevel(o);
  std::vector<Harvesting_BushScript*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(HarvestingCell({10.0f * static_cast<float>(i), 0, 500}));
  Collider& machine = Tagged("Machine");

  cells[0]->OnTriggerEnter(machine);
  cells[1]->OnTriggerEnter(machine);
  EXPECT_FALSE(level->isFieldInstructionComplete);
  cells[2]->OnTriggerEnter(machine);
  EXPECT_EQ(level->CropsCounter, 3);
  EXPECT_TRUE(level->isFieldInstructionComplete);
  EXPECT_TRUE(Shown(level->DisConnectorTrigger));
  // The cell that finished the field is worked like the two before it, in contrast to the eleventh
  // cell of the counting test.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(cells[static_cast<size_t>(i)]->Bush->activeSelf());
    EXPECT_FALSE(cells[static_cast<size_t>(i)]->Wheat->activeSelf());
    EXPECT_FALSE(VolumeOn(*cells[static_cast<size_t>(i)]));
  }

  // The count goes to 4, which no longer equals the target, so the cell is cut but the instruction
  // list is not started a second time.
  cells[3]->OnTriggerEnter(machine);
  EXPECT_EQ(level->CropsCounter, 4);
  EXPECT_FALSE(cells[3]->Wheat->activeSelf());
  EXPECT_EQ(level->InstructionCounter, 1);
}

struct BodyOverHarvestCase {
  const char* name;
  int max;
  // Written straight into the level's counter, so a state such as 4 of 3 needs no real cuts.
  int counted;
  bool completes;
};

void PrintTo(const BodyOverHarvestCase& c, std::ostream* os) { *os << c.name; }

class BodyOverHarvestTest : public FarmingTest, public ::testing::WithParamInterface<BodyOverHarvestCase> {};

// The vehicle body cuts nothing, but on a harvesting cell it still runs the completion test.
TEST_P(BodyOverHarvestTest, OnlyRunsTheCompletionTest) {
  const BodyOverHarvestCase& c = GetParam();
  Options o;
  o.maxSliderValue = c.max;
  BuildLevel(o);
  level->CropsCounter = c.counted;
  auto* cell = HarvestingCell({0, 0, 500});
  // The body's tag reaches the completion test without passing through the cut, so the count, the
  // wheat and the volume must all stay as they were.
  cell->OnTriggerEnter(Tagged("PlayerCollider"));
  EXPECT_EQ(level->CropsCounter, c.counted);
  EXPECT_TRUE(cell->Wheat->activeSelf());
  EXPECT_TRUE(VolumeOn(*cell));
  EXPECT_EQ(level->isFieldInstructionComplete, c.completes);
}

// The rows pin the test down as equality: 0 of 0 and 3 of 3 complete, while 2 of 3 and 4 of 3 do
// not. A "greater or equal" test would fail the last row.
INSTANTIATE_TEST_SUITE_P(Counts, BodyOverHarvestTest,
                         ::testing::Values(BodyOverHarvestCase{"TargetZeroBeforeAnyCut", 0, 0, true},
                                           BodyOverHarvestCase{"BelowTarget", 3, 2, false},
                                           BodyOverHarvestCase{"AtTarget", 3, 3, true},
                                           BodyOverHarvestCase{"PastTarget", 3, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmingTest, ASprayedCellShowsItsEffectAtOnceTurnsToWheatAtTwoSecondsAndLosesTheEffectAtSeven) {
  Options o;
  o.suv = true;
  BuildLevel(o);
  auto* cell = SprayingCell({0, 0, 500});
  cell->OnTriggerEnter(Tagged("Machine"));
  EXPECT_TRUE(cell->Particle->activeSelf());
  EXPECT_TRUE(cell->Bush->activeSelf());
  EXPECT_FALSE(cell->Wheat->activeSelf());
  // Checks on both sides of the moment, at 1.95 s and at 2.0 s, catch a change that comes early as
  // well as one that comes late.
  Step(1.95);
  EXPECT_TRUE(cell->Bush->activeSelf());
  EXPECT_FALSE(cell->Wheat->activeSelf());
  Step(0.05);
  EXPECT_FALSE(cell->Bush->activeSelf());
  EXPECT_TRUE(cell->Wheat->activeSelf());
  EXPECT_TRUE(cell->Particle->activeSelf());
  // The time adds up from the entry: 2.0 + 4.95 = 6.95 s, just before the effect ends, then 7.0 s.
  Step(4.95);
  EXPECT_TRUE(cell->Particle->activeSelf());
  Step(0.05);
  EXPECT_FALSE(cell->Particle->activeSelf());
  EXPECT_TRUE(cell->Wheat->activeSelf());
  // Both timed steps have run and neither is left waiting in the shared clock.
  EXPECT_EQ(FieldWorkClock::instance->pending(), 0u);
}

TEST_F(FarmingTest, SeededAndWateredCellsKeepTheirNewLookAndLoseTheEffectAfterSevenSeconds) {
  BuildLevel();
  auto* seeded = SeedingCell({0, 0, 500});
  auto* watered = WateringCell({10, 0, 500});
  seeded->OnTriggerEnter(Tagged("Machine"));
  watered->OnTriggerEnter(Tagged("Machine"));
  EXPECT_TRUE(seeded->Bush->activeSelf());
  EXPECT_TRUE(watered->Bush->enabled());
  // These two kinds have a single timed step, the end of the effect, so the new look must be there
  // from the entry and survive the seven seconds.
  Step(6.95);
  EXPECT_TRUE(seeded->Particle->activeSelf());
  EXPECT_TRUE(watered->Particle->activeSelf());
  Step(0.05);
  EXPECT_FALSE(seeded->Particle->activeSelf());
  EXPECT_FALSE(watered->Particle->activeSelf());
  EXPECT_TRUE(seeded->Bush->activeSelf());
  EXPECT_TRUE(watered->Bush->enabled());
}

TEST_F(FarmingTest, ACellHiddenBeforeItsWaitEndsDropsItsTimedSteps) {
  Options o;
  o.suv = true;
  BuildLevel(o);
  auto* cell = SprayingCell({0, 0, 500});
  auto* other = SprayingCell({10, 0, 500});
  cell->OnTriggerEnter(Tagged("Machine"));
  other->OnTriggerEnter(Tagged("Machine"));
  // One second in, both of the cell's steps, at two and at seven seconds, are still waiting.
  Step(1.0);
  cell->gameObject()->SetActive(false);
  Step(0.5);
  cell->gameObject()->SetActive(true);
  // Brings the total to 8.5 s, past both steps. The cell was shown again at 1.5 s, so this also
  // proves that hiding cancels the steps for good and does not merely pause them.
  Step(7.0);
  EXPECT_TRUE(cell->Bush->activeSelf());
  EXPECT_FALSE(cell->Wheat->activeSelf());
  // With its end step gone, the effect stays on.
  EXPECT_TRUE(cell->Particle->activeSelf());
  // Its neighbour's steps ran as usual.
  EXPECT_TRUE(other->Wheat->activeSelf());
  EXPECT_FALSE(other->Particle->activeSelf());
}

TEST_F(FarmingTest, ADestroyedCellsStepsAreDroppedSafely) {
  BuildLevel();
  auto* cell = SeedingCell({0, 0, 500});
  cell->OnTriggerEnter(Tagged("Machine"));
  world.Destroy(cell->gameObject());
  // Runs past the seven-second step of a cell that no longer exists; the clock must drop the entry
  // without touching the cell.
  Step(8.0);
  EXPECT_EQ(FieldWorkClock::instance->pending(), 0u);
}

TEST_F(FarmingTest, TheMachineEffectFollowsEveryCrossingOfTheFieldVolume) {
  BuildLevel();
  auto* effect = Obj("Machine")->AddComponent<MachineParticles>();
  effect->Particles = Obj("Dust", false, effect->gameObject());
  Step();
  EXPECT_EQ(MachineParticles::instance.Get(), effect);
  Collider& field = Tagged("CropsField");
  // Stands for any collider that is not the field, such as a cell lying inside it: leaving it must
  // not stop the work, and entering it must not start it.
  Collider& cell = Tagged("Untagged");
  // The second round shows that the field volume is not used up by the first, as a worked cell's
  // volume is.
  for (int crossing = 0; crossing < 2; ++crossing) {
    effect->OnTriggerEnter(field);
    EXPECT_TRUE(gm->isCroping);
    EXPECT_TRUE(effect->Particles->activeSelf());
    effect->OnTriggerExit(cell);
    EXPECT_TRUE(effect->Particles->activeSelf());
    effect->OnTriggerExit(field);
    EXPECT_FALSE(gm->isCroping);
    EXPECT_FALSE(effect->Particles->activeSelf());
    effect->OnTriggerEnter(cell);
    EXPECT_FALSE(gm->isCroping);
  }
}

// The work switch decides over the field: off hides the effect, on shows it again; away from the
// field the switch alone shows nothing.
TEST_F(FarmingTest, TheWorkSwitchTurnsTheEffectOffAndOnOnlyOverTheField) {
  BuildLevel();
  auto* effect = Obj("Machine")->AddComponent<MachineParticles>();
  effect->Particles = Obj("Dust", false, effect->gameObject());
  Step();
  effect->OnTriggerEnter(Tagged("CropsField"));
  ASSERT_TRUE(effect->Particles->activeSelf());
  // The button flips the work state. The effect is checked after a step, since it is the machine's
  // own update that follows the switch.
  gm->StartCropingBtn();
  Step();
  EXPECT_FALSE(gm->isCroping);
  EXPECT_FALSE(effect->Particles->activeSelf());
  gm->StartCropingBtn();
  Step();
  EXPECT_TRUE(effect->Particles->activeSelf());
  // Leaving the field has already cleared the work state, so the next press turns it on: the state
  // is true while the effect stays hidden.
  effect->OnTriggerExit(Tagged("CropsField"));
  gm->StartCropingBtn();
  Step();
  EXPECT_TRUE(gm->isCroping);
  EXPECT_FALSE(effect->Particles->activeSelf());
}

// A machine driven back and forth over a row of cells under real physics: each cell counts once,
// and the machine's effect is on exactly while it is over the field volume.
TEST_F(FarmingTest, UnderPhysicsEachCellCountsOnceAndTheEffectFollowsTheField) {
  BuildLevel();
  std::vector<Behaviour*> cells;
  cells.push_back(SeedingCell({0, 0, 500}));
  cells.push_back(PlowingCell({2, 0, 500}));
  cells.push_back(WateringCell({4, 0, 500}));
  cells.push_back(HarvestingCell({6, 0, 500}));
  cells.push_back(TileCell({8, 0, 500}));
  GameObject* field = Obj("CropsFieldVolume");
  field->tag = "CropsField";
  field->transform.SetPosition({4, 0, 500});
  auto* fieldBox = field->AddComponent<BoxCollider>();
  fieldBox->isTrigger = true;
  // Centred at x = 4 and 10 long, the field spans -1 to 9 and so covers all five cells, with open
  // ground at both ends of the drive.
  fieldBox->size = {10, 2, 2};

  GameObject* machine = Obj("Seeder");
  machine->tag = "Machine";
  machine->transform.SetPosition({-8, 0, 500});
  // Kinematic, so the machine moves only by the positions the test writes.
  machine->AddComponent<Rigidbody>()->SetKinematic(true);
  machine->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  auto* effect = machine->AddComponent<MachineParticles>();
  effect->Particles = Obj("Dust", false, machine);
  Step();

  std::vector<bool> overField;
  // Multiplying by the direction lets one loop run both ways and include its end point. The 0.25 m
  // step is exact in floating point and shorter than the 0.5 m machine, so no cell is jumped over.
  auto drive = [&](float from, float to) {
    const float dir = to > from ? 1.0f : -1.0f;
    for (float x = from; dir * (to - x) >= 0; x += dir * 0.25f) {
      machine->transform.SetPosition({x, 0, 500});
      Step(0.02);
      overField.push_back(effect->Particles->activeSelf());
      EXPECT_EQ(gm->isCroping, effect->Particles->activeSelf());
    }
  };
  drive(-8, 16);
  EXPECT_EQ(level->CropsCounter, 5);
  // The way back and the third pass add nothing, because a worked cell has its volume switched off
  // or its whole object hidden.
  drive(16, -8);
  drive(-8, 16);
  EXPECT_EQ(level->CropsCounter, 5);
  EXPECT_FALSE(effect->Particles->activeSelf());
  // Shown over the field on each of the three passes, and only there.
  int onStretches = 0;
  // Counts the changes from off to on: off, on, on, off is one stretch. A flicker inside the field
  // would push the total above three. The test for i == 0 keeps i - 1 from wrapping round.
  for (size_t i = 0; i < overField.size(); ++i)
    if (overField[i] && (i == 0 || !overField[i - 1])) ++onStretches;
  EXPECT_EQ(onStretches, 3);
}

}  // namespace
