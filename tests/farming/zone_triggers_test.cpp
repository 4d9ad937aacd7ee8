// The trailer's load, the delivery point, the petrol pump, the parking place, the field entrance
// and the drone launch zone; and every trigger ignoring colliders of the wrong tag.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "farming/drone_activation_trigger.h"
#include "farming/field_info_trigger.h"
#include "farming/petrolpump_trigger.h"
#include "farming/transporter_trigger.h"
#include "farming_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// The flags go into the level options. The expected load is compared with the object's name, so it
// must match the names the fixture gives.
struct CargoCase {
  const char* name;
  bool transport, cow, milk, wheat;
  const char* shown;  // nullptr: none
};

void PrintTo(const CargoCase& c, std::ostream* os) { *os << c.name; }

class CargoTest : public FarmingTest, public ::testing::WithParamInterface<CargoCase> {};

TEST_P(CargoTest, OnlyTheFirstLoadSetOfCowMilkWheatShows) {
  const CargoCase& c = GetParam();
  Options o;
  o.transport = c.transport;
  o.cow = c.cow;
  o.milk = c.milk;
  o.wheat = c.wheat;
  BuildLevel(o);
  // Building the level ends the opening list, which may already have put a load on the trailer.
  // Hiding first makes the next call alone responsible for what shows.
  things->HideTranspoerThings();
  things->ShowTransportThings();
  for (const auto* load : {&things->Cow, &things->Milk, &things->Wheat}) {
    const std::string name = (*load)->name;
    // The null test comes first, because comparing a string with a null pointer is undefined. In a
    // row without a load every comparison is then false.
    EXPECT_EQ(Shown(*load), c.shown && name == c.shown) << name;
  }
  things->HideTranspoerThings();
  EXPECT_FALSE(Shown(things->Cow) || Shown(things->Milk) || Shown(things->Wheat));
}

// The order is cow, milk, wheat: with milk and wheat set, milk shows. In the last row the cow flag
// is set, but the level is not a transport level, so nothing shows.
INSTANTIATE_TEST_SUITE_P(Flags, CargoTest,
                         ::testing::Values(CargoCase{"CowAndWheat", true, true, false, true, "Cow"},
                                           CargoCase{"MilkAndWheat", true, false, true, true, "Milk"},
                                           CargoCase{"All", true, true, true, true, "Cow"},
                                           CargoCase{"WheatOnly", true, false, false, true, "Wheat"},
                                           CargoCase{"NoFlag", true, false, false, false, nullptr},
                                           CargoCase{"NotATransportLevel", false, true, false, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmingTest, TheLoadIsOnTheTrailerOnceTheOpeningInstructionsEnd) {
  Options o;
  o.transport = true;
  o.milk = true;
  BuildLevel(o);  // ends the opening list
  // The test makes no call to show the load; the end of the opening list does it.
  EXPECT_TRUE(Shown(things->Milk));
}

// A delivery is handled like an unhitching: it sets the same flag and starts the same text list.
TEST_F(FarmingTest, DeliveryPointsTheArrowHomeAtOnceAndTakesTheLoadOffHalfASecondLater) {
  Options o;
  o.transport = true;
  o.wheat = true;
  BuildLevel(o);
  ASSERT_TRUE(Shown(things->Wheat));
  // Shown by hand first, so that finding the directions hidden later is a real change.
  level->DirectionsTowardsField->SetActive(true);
  auto* delivery = Volume<Transporter_Trigger>("Delivery", true, {600, 0, 0});
  delivery->OnTriggerEnter(Tagged("PlayerCollider"));

  EXPECT_EQ(arrow->target, gm->tractorInstantiatePoint);
  EXPECT_TRUE(Shown(level->TractorParkingTrigger));
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(gm->BoolAfterMachineDisconnectedInstruction);
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "unhitched 1");
  EXPECT_FALSE(Shown(level->DirectionsTowardsField));
  // The load and the panel are tied to the same half second: neither has changed at 0.4 s, and
  // both have at 0.5 s.
  Step(0.4);
  EXPECT_TRUE(Shown(things->Wheat));
  EXPECT_FALSE(Shown(gm->MissionStartInstructions));
  Step(0.1);
  EXPECT_FALSE(Shown(things->Wheat));
  EXPECT_TRUE(Shown(gm->MissionStartInstructions));
  EXPECT_FALSE(delivery->gameObject()->activeSelf());
}

// The pump under real physics: the tractor drives in, the panel opens 0.6 s later in its choosing
// state; after cancelling, driving in again does nothing.
TEST_F(FarmingTest, ThePetrolPumpFreezesTheVehicleOpensItsPanelAfterPointSixSecondsAndServesOnce) {
  BuildLevel();
  auto* pump = Volume<Petrolpump_Trigger>("PetrolPump", true, {0, 0, 50});
  // Reaches from z = 47 to 53, so the tractor is inside at 50 and well clear of it at 0.
  pump->gameObject()->GetComponent<BoxCollider>()->size = {6, 4, 6};
  Step(0.1);
  ASSERT_FALSE(Frozen());
  tractor->transform.SetPosition({0, 0, 50});
  // One short step is enough for the contact. Freezing and switching off the volume happen in it,
  // not after the delay.
  Step(0.02);
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_FALSE(pump->gameObject()->GetComponent<BoxCollider>()->enabled());
  // The panel's parts are set to the choosing state while the panel itself is still hidden, so it
  // opens ready for use.
  EXPECT_TRUE(Shown(gm->PetrolFillingButtons));
  EXPECT_FALSE(Shown(gm->PetrolfillingAnim));
  EXPECT_FALSE(Shown(gm->PetrolpumpNotEnoughCash));
  EXPECT_FALSE(Shown(gm->PetrolfullingPanel));
  // Counted from the first step: 0.02 + 0.5 = 0.52 s is before the 0.6 s mark, and 0.62 s is past
  // it.
  Step(0.5);
  EXPECT_FALSE(Shown(gm->PetrolfullingPanel));
  Step(0.1);
  EXPECT_TRUE(Shown(gm->PetrolfullingPanel));
  // The pump object stays visible; its disabled collider is what limits it to one visit.
  EXPECT_TRUE(pump->gameObject()->activeSelf());

  gm->PetrolPumpCancel();
  ASSERT_FALSE(Frozen());
  // Driving out and back in would make a fresh contact if the volume were still on.
  tractor->transform.SetPosition({0, 0, 0});
  Step(0.1);
  tractor->transform.SetPosition({0, 0, 50});
  // Longer than the panel's delay, so a late opening would be noticed too.
  Step(1.0);
  EXPECT_FALSE(Frozen());
  EXPECT_FALSE(Shown(gm->PetrolfullingPanel));
  EXPECT_TRUE(Shown(gm->Vehicle_PlayingButtons));
}

// The entry leaves the volume on, so each call completes the level and pays again: 600 + 500 =
// 1100, then 1600.
TEST_F(FarmingTest, ParkingFreezesTheVehicleAndCompletesTheLevelOnEveryEntry) {
  BuildLevel();
  store.SetInt(keys::Earning, 600);
  parking->gameObject()->SetActive(true);
  parking->OnTriggerEnter(Tagged("PlayerCollider"));
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(Shown(gm->LevelCompletePanel));
  EXPECT_EQ(store.GetInt(keys::Earning), 1100);
  EXPECT_TRUE(parking->gameObject()->GetComponent<BoxCollider>()->enabled());
  parking->OnTriggerEnter(Tagged("PlayerCollider"));
  EXPECT_EQ(store.GetInt(keys::Earning), 1600);
}

TEST_F(FarmingTest, TheRearHitchAtTheFieldEntranceStartsTheIntroduction) {
  BuildLevel();
  // The canvas and the directions are switched on first, or the checks that they are hidden could
  // pass with nothing done.
  gm->Vehicle_Canvas->SetActive(true);
  level->DirectionsTowardsField->SetActive(true);
  auto* entrance = Volume<FieldInfoTrigger>("FieldEntrance", true, {0, 0, 700});
  entrance->OnTriggerEnter(Tagged("TractorBack"));
  // Here only the collider goes off and the object stays, unlike the delivery point, which hides
  // itself completely.
  EXPECT_FALSE(entrance->gameObject()->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(entrance->gameObject()->activeSelf());
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_Canvas));
  EXPECT_FALSE(Shown(gm->Vehicle_Camera));
  EXPECT_TRUE(Shown(level->FieldIntroAnimation));
  EXPECT_TRUE(gm->BoolFieldIntroInstruction);
  EXPECT_FALSE(Shown(level->DirectionsTowardsField));
}

TEST_F(FarmingTest, AtTheLaunchZoneTheSUVLeavesAndTheDroneTakesOver) {
  Options o;
  o.suv = true;
  BuildLevel(o);
  navigation->Arrow->SetActive(true);
  auto* zone = Volume<DroneActivationTrigger>("DroneZone", true, {0, 0, 800});
  zone->OnTriggerEnter(Tagged("PlayerCollider"));
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(navigation->Arrow));
  EXPECT_FALSE(Shown(suv->StaticDrone));
  EXPECT_TRUE(Shown(suv->FlyingDrone));
  EXPECT_FALSE(Shown(gm->Vehicle_Camera));
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  // In this level the current vehicle is the SUV, so this is the SUV leaving the scene.
  EXPECT_FALSE(Shown(gm->CurrentTractor));
  EXPECT_TRUE(Shown(suv->DroneCamera));
  EXPECT_TRUE(Shown(suv->DroneAreaColliders));
  EXPECT_TRUE(Shown(gm->DroneControls));
  EXPECT_TRUE(Shown(gm->CropsStatsBar));
  // The map changes over to the drone, as the vehicle it followed is now hidden.
  EXPECT_EQ(map->target, suv->FlyingDrone);
  EXPECT_FALSE(zone->gameObject()->activeSelf());
}

// The tag is right this time; it is the missing SUV option that must stop the zone. It stays
// active and the vehicle stays in play.
TEST_F(FarmingTest, ALaunchZoneOutsideAnSUVLevelDoesNothing) {
  BuildLevel();
  auto* zone = Volume<DroneActivationTrigger>("DroneZone", true, {0, 0, 800});
  zone->OnTriggerEnter(Tagged("PlayerCollider"));
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(Shown(gm->CurrentTractor));
  EXPECT_TRUE(zone->gameObject()->activeSelf());
}

// Everything a trigger could change, to compare before and after an entry that must change nothing.
struct LevelState {
  // Pairs in world order, so an object created or destroyed by the entry also makes the lists
  // differ.
  std::vector<std::pair<std::string, bool>> shown;
  std::vector<std::pair<std::string, bool>> volumes;
  bool frozen;
  int counter, instruction, earning;
  // Filled in the order given in Capture; the order matters only in that both snapshots share it.
  bool flags[6];
  GameObject* arrowTarget;
  std::string text;
  // Compares every member, arrays and lists included, so a field added here is checked as soon as
  // Capture fills it.
  bool operator==(const LevelState&) const = default;
};

struct WrongTagCase {
  const char* name;
  const char* tag;
  LevelOptions options;
  // Builds or shows the trigger under test and returns it, after the level exists.
  std::function<Behaviour*(FarmingTest&)> make;
};

void PrintTo(const WrongTagCase& c, std::ostream* os) { *os << c.name; }

class WrongTagTest : public FarmingTest, public ::testing::WithParamInterface<WrongTagCase> {
 protected:
  LevelState Capture() {
    LevelState s{};
    for (const auto& o : world.objects()) {
      // Skips objects that are already destroyed, so their later removal from the list cannot look
      // like a change.
      if (o->IsDestroyed()) continue;
      s.shown.emplace_back(o->name, o->activeSelf());
      // Recorded separately, because a trigger can switch off its collider while its object stays
      // active.
      if (auto* box = o->GetComponent<BoxCollider>()) s.volumes.emplace_back(o->name, box->enabled());
    }
    s.frozen = Frozen();
    s.counter = level->CropsCounter;
    s.instruction = level->InstructionCounter;
    s.earning = store.GetInt(keys::Earning);
    bool flags[6] = {gm->BoolAfterMachineConnectedInstruction, gm->BoolAfterMachineDisconnectedInstruction,
                     gm->BoolFieldIntroInstruction, gm->BoolFarmingCompleteInstruction, gm->TractorInstruction,
                     gm->isCroping};
    // An array member can't be assigned from another array, so the values are copied across.
    std::copy(std::begin(flags), std::end(flags), s.flags);
    s.arrowTarget = arrow->target.Get();
    s.text = gm->StartMissionInstructionsText->text;
    return s;
  }
};

TEST_P(WrongTagTest, ChangesNothing) {
  const WrongTagCase& c = GetParam();
  BuildLevel(c.options);
  Behaviour* trigger = c.make(*this);
  // Something hitched, so the unhitching point has something it could leave behind.
  machines->currentMachine = HitchedField("Ploughing");
  HitchedField("Ploughing")->SetActive(true);
  // Made before the first snapshot, like the trigger: the snapshot lists every object, so one
  // created later would count as a change.
  Collider& wrong = Tagged(c.tag);
  Step(0.1);
  const LevelState before = Capture();
  trigger->OnTriggerEnter(wrong);
  // Outlasts the half-second and 0.6 s delays of the triggers, so a change queued by the wrong tag
  // shows up as well.
  Step(1.0);
  EXPECT_TRUE(Capture() == before);
}

// Takes a pointer to a fixture member, since no fixture exists yet when the table is built; it is
// applied to the running test. It also activates the trigger, so the wrong tag meets one that is
// in play.
template <class T>
std::function<Behaviour*(FarmingTest&)> Shows(T* FarmingTest::*member) {
  return [member](FarmingTest& t) -> Behaviour* {
    (t.*member)->gameObject()->SetActive(true);
    return t.*member;
  };
}

// For triggers the fixture has no member for. The position is captured by value, as the argument
// is a temporary that is gone when the test runs.
template <class T>
std::function<Behaviour*(FarmingTest&)> New(const Vec3& at) {
  return [at](FarmingTest& t) -> Behaviour* { return t.Volume<T>("Trigger", true, at); };
}

// Wraps a maker that returns its own cell type, so that all rows share one signature returning the
// common base.
template <class Make>
std::function<Behaviour*(FarmingTest&)> Cell(Make make) {
  return [make](FarmingTest& t) -> Behaviour* { return make(t); };
}

// Needed by the launch zone's row: without an SUV level the zone does nothing for any tag, and the
// test would pass for the wrong reason.
LevelOptions Suv() {
  LevelOptions o;
  o.suv = true;
  return o;
}

// Most of these tags work on some other trigger: the rear hitch works the hitching point but not
// the unhitching point, and the body does the reverse. The harvesting row must stay below its
// target, because at the target the body would complete the field.
const WrongTagCase kWrongTags[] = {
    {"HitchingPointAndTheBody", "PlayerCollider", {}, Shows(&FarmingTest::connector)},
    {"HitchingPointAndTheFarmer", "FarmerCollider", {}, Shows(&FarmingTest::connector)},
    {"UnhitchingPointAndTheHitch", "TractorBack", {}, Shows(&FarmingTest::disconnector)},
    {"GettingInAndTheBody", "PlayerCollider", {}, Shows(&FarmingTest::gettingIn)},
    {"GettingInAndTheHitch", "TractorBack", {}, Shows(&FarmingTest::gettingIn)},
    {"ParkingAndTheHitch", "TractorBack", {}, Shows(&FarmingTest::parking)},
    {"DeliveryAndTheHitch", "TractorBack", {}, New<Transporter_Trigger>({600, 0, 0})},
    {"PumpAndTheFarmer", "FarmerCollider", {}, New<Petrolpump_Trigger>({600, 0, 0})},
    {"FieldEntranceAndTheBody", "PlayerCollider", {}, New<FieldInfoTrigger>({600, 0, 0})},
    {"LaunchZoneAndTheHitch", "TractorBack", Suv(), New<DroneActivationTrigger>({600, 0, 0})},
    {"TileAndTheBody", "PlayerCollider", {}, Cell([](FarmingTest& t) { return t.TileCell({0, 0, 500}); })},
    {"PlowingAndTheBody", "PlayerCollider", {}, Cell([](FarmingTest& t) { return t.PlowingCell({0, 0, 500}); })},
    {"SeedingAndTheBody", "PlayerCollider", {}, Cell([](FarmingTest& t) { return t.SeedingCell({0, 0, 500}); })},
    {"WateringAndTheHitch", "TractorBack", {}, Cell([](FarmingTest& t) { return t.WateringCell({0, 0, 500}); })},
    {"SprayingAndTheBody", "PlayerCollider", Suv(), Cell([](FarmingTest& t) { return t.SprayingCell({0, 0, 500}); })},
    {"HarvestingBelowTargetAndTheBody", "PlayerCollider", {}, Cell([](FarmingTest& t) { return t.HarvestingCell({0, 0, 500}); })},
};

// Each pair of trigger and tag runs as a separate test with a freshly built level, so one row's
// effects can't reach the next.
INSTANTIATE_TEST_SUITE_P(Triggers, WrongTagTest, ::testing::ValuesIn(kWrongTags),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
