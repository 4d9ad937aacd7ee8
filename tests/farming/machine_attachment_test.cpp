// Getting in, hitching and unhitching, the driver figure and the SUV start.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "farming/driver_state.h"
#include "farming_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// These names are the keys by which the fixture finds a machine's hitched and standing forms, and
// the values the hitching point is given.
const char* const kKinds[] = {"Plaining", "Ploughing", "Seeding", "Watering", "Spraying", "Harvesting"};

// The distance and height are the camera framing expected once this kind is hitched.
struct HitchCase {
  const char* kind;
  float distance;
  float height;
};

void PrintTo(const HitchCase& c, std::ostream* os) { *os << c.kind; }

class HitchKindTest : public FarmingTest, public ::testing::WithParamInterface<HitchCase> {};

// Follows one hitch from the trigger to the machine swap, on to the shared camera settings and
// finally to the camera itself.
TEST_P(HitchKindTest, ShowsItsMachineHidesTheStandingOneAndWidensTheFraming) {
  const HitchCase& c = GetParam();
  BuildLevel();
  // Takes the tractor away from the camera and gives it the plain framing, so the checks at the
  // end can pass only if the hitch hands the tractor over again.
  camera->SetTarget(nullptr, kOwnDistance, kOwnHeight);
  // In play, getting in is what shows the hitching point; here it is switched on by hand.
  connector->gameObject()->SetActive(true);
  connector->Machine = c.kind;
  connector->OnTriggerEnter(Tagged("TractorBack"));

  // Goes through all six kinds, so a hitch that also showed a second machine or hid the wrong
  // standing one would fail.
  for (const char* kind : kKinds) {
    const bool hitched = std::string(kind) == c.kind;
    EXPECT_EQ(Shown(HitchedField(kind)), hitched) << kind;
    EXPECT_EQ(Shown(StandingField(kind)), !hitched) << kind;
  }
  // Both forms are recorded, the hitched and the standing one; unhitching has to swap them back.
  EXPECT_EQ(machines->currentMachine, HitchedField(c.kind));
  EXPECT_EQ(machines->currentMachineToDisable, StandingField(c.kind));
  EXPECT_FLOAT_EQ(VehicleCameraConfig::instance->distance, c.distance);
  EXPECT_FLOAT_EQ(VehicleCameraConfig::instance->height, c.height);
  // The camera took the new framing up because it was given the tractor again.
  EXPECT_EQ(camera->target(), tractor);
  EXPECT_FLOAT_EQ(camera->distance, c.distance);
  EXPECT_FLOAT_EQ(camera->height, c.height);
}

// The height is the same in every row; the distance is what tells the kinds apart.
INSTANTIATE_TEST_SUITE_P(Kinds, HitchKindTest,
                         ::testing::Values(HitchCase{"Plaining", 14, 3}, HitchCase{"Ploughing", 14, 3},
                                           HitchCase{"Seeding", 14, 3}, HitchCase{"Watering", 15, 3},
                                           HitchCase{"Spraying", 15, 3}, HitchCase{"Harvesting", 10, 3}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Splits the hitch into what happens within the trigger call and what waits half a second.
TEST_F(FarmingTest, HitchingFreezesStartsTheInstructionsAndOpensThePanelHalfASecondLater) {
  BuildLevel();
  connector->gameObject()->SetActive(true);
  connector->Machine = "Ploughing";
  ASSERT_FALSE(Frozen());
  ASSERT_FALSE(Shown(gm->MissionStartInstructions));
  connector->OnTriggerEnter(Tagged("TractorBack"));

  // From here to the first step everything is checked with no time passed, so none of it may
  // depend on a delay.
  EXPECT_EQ(arrow->target, gm->Field);
  ASSERT_EQ(sounds->HighSFX->oneShots().size(), 1u);
  EXPECT_EQ(sounds->HighSFX->oneShots()[0].clip, sounds->MachineConnected);
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(gm->BoolAfterMachineConnectedInstruction);
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "hitched 1");
  EXPECT_TRUE(Shown(gm->CropsStatsBar));

  // At 0.4 s nothing has changed yet; at 0.5 s the panel opens, the directions appear and the
  // hitching point hides, all together.
  Step(0.4);
  EXPECT_FALSE(Shown(gm->MissionStartInstructions));
  EXPECT_TRUE(connector->gameObject()->activeSelf());
  Step(0.1);
  EXPECT_TRUE(Shown(gm->MissionStartInstructions));
  EXPECT_TRUE(Shown(level->DirectionsTowardsField));
  EXPECT_FALSE(connector->gameObject()->activeSelf());

  // The after-hitch list ends with the vehicle released.
  gm->InstructionsNextBtn();
  // The second press takes the list past its last text, which is what releases the vehicle.
  gm->InstructionsNextBtn();
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(Shown(gm->Vehicle_PlayingButtons));
}

// The kind is compared exactly, so "harvesting" matches none of the six names.
TEST_F(FarmingTest, AKindThatDiffersOnlyInCaseHitchesNothingButTheLevelStillMovesOn) {
  BuildLevel();
  camera->SetTarget(tractor);
  connector->gameObject()->SetActive(true);
  connector->Machine = "harvesting";
  connector->OnTriggerEnter(Tagged("TractorBack"));

  for (const char* kind : kKinds) {
    EXPECT_FALSE(Shown(HitchedField(kind))) << kind;
    EXPECT_TRUE(Shown(StandingField(kind))) << kind;
  }
  // With no match there is no record either, and the framing keeps its own distance because
  // nothing widened it.
  EXPECT_FALSE(machines->currentMachine);
  EXPECT_FLOAT_EQ(VehicleCameraConfig::instance->distance, kOwnDistance);
  EXPECT_FLOAT_EQ(camera->distance, kOwnDistance);
  // Freezing, the text and the stats bar don't depend on a machine having been found.
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "hitched 1");
  EXPECT_TRUE(Shown(gm->CropsStatsBar));
}

TEST_F(FarmingTest, TheHitchedWaterTankSwingsOnItsOwnBody) {
  BuildLevel();
  auto* tank = HitchedField("Watering")->AddComponent<Rigidbody>();
  tank->SetKinematic(true);
  // Calls the swap directly, without the trigger, so the kind must be set by hand before each
  // call.
  machines->MachineToConnect = "Watering";
  machines->ConnectMachine();
  // The body was made kinematic above, so a false value here can only come from the hitch.
  EXPECT_FALSE(tank->isKinematic());

  // Another machine with a body keeps it as it was.
  auto* plough = HitchedField("Ploughing")->AddComponent<Rigidbody>();
  plough->SetKinematic(true);
  machines->MachineToConnect = "Ploughing";
  machines->ConnectMachine();
  EXPECT_TRUE(plough->isKinematic());
  // A second hitch does not hide the first machine.
  EXPECT_TRUE(Shown(HitchedField("Watering")));
}

// The hitching point stays active during its half-second wait, so a second entry is possible in
// that time.
TEST_F(FarmingTest, ASecondEntryWhileThePointIsShownRunsTheSequenceAgain) {
  BuildLevel();
  connector->gameObject()->SetActive(true);
  connector->Machine = "Seeding";
  connector->OnTriggerEnter(Tagged("TractorBack"));
  connector->OnTriggerEnter(Tagged("TractorBack"));
  // The list starts over rather than skipping its first text.
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "hitched 1");
  // Still 1: the second entry resets the list before showing its first text. Without the reset the
  // counter would have gone on to 2.
  EXPECT_EQ(level->InstructionCounter, 1);
  EXPECT_TRUE(gm->BoolAfterMachineConnectedInstruction);
  // Two sounds prove that the second entry ran the whole sequence and was not ignored.
  EXPECT_EQ(sounds->HighSFX->oneShots().size(), 2u);
  Step(0.5);
  EXPECT_TRUE(Shown(gm->MissionStartInstructions));
}

TEST_F(FarmingTest, UnhitchingLeavesTheMachineWhereItStoodAndRestoresTheFramingHalfASecondLater) {
  BuildLevel();
  GameObject* standingPlough = StandingField("Ploughing").Get();
  // An unusual place, so that finding the plough there at the end shows it was neither moved nor
  // dropped beside the tractor.
  standingPlough->transform.SetPosition({40, 0, 7});
  connector->gameObject()->SetActive(true);
  connector->Machine = "Ploughing";
  connector->OnTriggerEnter(Tagged("TractorBack"));
  // Lets the delayed part of the hitch finish before the two presses work through its instruction
  // list and release the vehicle.
  Step(1.0);
  gm->InstructionsNextBtn();
  gm->InstructionsNextBtn();
  tractor->transform.SetPosition({-30, 0, 60});  // worked the field, far from the machine's place
  Step(0.1);
  // A precondition: the ploughing framing must be in force, or its return to the plain one would
  // prove nothing.
  ASSERT_FLOAT_EQ(camera->distance, 14.0f);

  disconnector->gameObject()->SetActive(true);
  disconnector->OnTriggerEnter(Tagged("PlayerCollider"));
  // The swap, the arrow, the sound and the freeze come with the entry itself.
  EXPECT_FALSE(Shown(HitchedField("Ploughing")));
  EXPECT_TRUE(Shown(StandingField("Ploughing")));
  EXPECT_TRUE(standingPlough->transform.position() == Vec3(40, 0, 7));
  EXPECT_EQ(arrow->target, gm->tractorInstantiatePoint);
  EXPECT_TRUE(Shown(level->TractorParkingTrigger));
  EXPECT_EQ(sounds->HighSFX->oneShots().back().clip, sounds->MachineDetached);
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(gm->BoolAfterMachineDisconnectedInstruction);
  EXPECT_EQ(gm->StartMissionInstructionsText->text, "unhitched 1");
  // Both forms keep their records.
  EXPECT_EQ(machines->currentMachine, HitchedField("Ploughing"));

  // The wide framing holds until the half second is up; then the framing, the panel and the hiding
  // of the point change in the same step.
  Step(0.4);
  EXPECT_FLOAT_EQ(camera->distance, 14.0f);
  EXPECT_TRUE(disconnector->gameObject()->activeSelf());
  Step(0.1);
  EXPECT_FLOAT_EQ(camera->distance, kOwnDistance);
  EXPECT_FLOAT_EQ(camera->height, kOwnHeight);
  EXPECT_TRUE(Shown(gm->MissionStartInstructions));
  EXPECT_FALSE(disconnector->gameObject()->activeSelf());
}

// With no machine recorded, the unhitching point must stop before its first effect.
TEST_F(FarmingTest, UnhitchingBeforeAnyHitchDoesNothingAtAll) {
  BuildLevel();
  disconnector->gameObject()->SetActive(true);
  // The arrow may already point somewhere, so its target is saved and compared instead of being
  // expected empty.
  Ref<GameObject> pointedAt = arrow->target;
  disconnector->OnTriggerEnter(Tagged("PlayerCollider"));
  // Long enough to bring out a delayed step that had been queued in spite of the missing machine.
  Step(1.0);
  EXPECT_FALSE(Shown(level->TractorParkingTrigger));
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(Shown(gm->Vehicle_PlayingButtons));
  EXPECT_FALSE(gm->BoolAfterMachineDisconnectedInstruction);
  EXPECT_EQ(arrow->target, pointedAt);
  EXPECT_TRUE(sounds->HighSFX->oneShots().empty());
  // The point stays in place, so it still works after a later hitch.
  EXPECT_TRUE(disconnector->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(gm->MissionStartInstructions));
}

// The two frozen values give the tractor's state on both sides of the entry, which separates
// "released" from "left alone".
struct GetInCase {
  const char* name;
  bool transport;
  bool frozenBefore;
  bool frozenAfter;
  bool directionsShown;
};

void PrintTo(const GetInCase& c, std::ostream* os) { *os << c.name; }

class GettingInTest : public FarmingTest, public ::testing::WithParamInterface<GetInCase> {};

TEST_P(GettingInTest, SwapsTheFarmerForTheVehicleAndArmsTheHitchingPoint) {
  const GetInCase& c = GetParam();
  Options o;
  o.transport = c.transport;
  BuildLevel(o);
  Step(1.1);  // a transport level settles tractor and trailer, then freezes both
  // Set after the settling time, since a transport level's own freeze would otherwise overwrite
  // the row's starting state.
  tractorBody->SetKinematic(c.frozenBefore);
  // Hidden beforehand, so the check further down shows that getting in does not bring the buttons
  // back itself.
  gm->Vehicle_PlayingButtons->SetActive(false);
  gettingIn->OnTriggerEnter(Tagged("FarmerCollider"));

  // The collider goes off as well as the object. Hiding alone would let the volume work again as
  // soon as something showed it.
  EXPECT_FALSE(gettingIn->gameObject()->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(gettingIn->gameObject()->activeSelf());
  EXPECT_TRUE(gm->TractorInstruction);
  EXPECT_FALSE(Shown(gm->FarmerControls));
  EXPECT_TRUE(Shown(gm->Vehicle_MainCanvas));
  EXPECT_TRUE(Shown(gm->Vehicle_Canvas));
  EXPECT_TRUE(Shown(gm->Vehicle_Camera));
  EXPECT_FALSE(Shown(gm->PlayerFarmer));
  EXPECT_FALSE(Shown(gm->FarmerCamera));
  EXPECT_EQ(camera->target(), tractor);
  EXPECT_TRUE(Shown(navigation->Arrow));
  EXPECT_TRUE(Shown(level->ConnectorTrigger));
  EXPECT_EQ(map->target.Get(), tractor);
  EXPECT_FALSE(Shown(gm->Vehicle_PlayingButtons));  // the after-getting-in instructions show them
  EXPECT_EQ(Frozen(), c.frozenAfter);
  EXPECT_EQ(Shown(level->DirectionsTowardsField), c.directionsShown);
  if (c.transport) {
    EXPECT_FALSE(trollyBody->isKinematic());
  }
}

// In a field level the state passes through unchanged, true to true and false to false; a
// transport level turns true into false and shows the way.
INSTANTIATE_TEST_SUITE_P(Levels, GettingInTest,
                         ::testing::Values(GetInCase{"FieldLevelLeavesAFrozenTractorFrozen", false, true, true, false},
                                           GetInCase{"FieldLevelLeavesAFreeTractorFree", false, false, false, false},
                                           GetInCase{"TransportLevelReleasesTractorAndTrailer", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmingTest, GettingInOnAnSUVLevelShowsTheWayToTheField) {
  Options o;
  o.suv = true;
  BuildLevel(o);
  gettingIn->OnTriggerEnter(Tagged("FarmerCollider"));
  EXPECT_TRUE(Shown(level->DirectionsTowardsField));
}

// Uses real contacts, because a direct call to the handler would bypass the disabled collider that
// makes this a one-time event.
TEST_F(FarmingTest, TheFarmerGetsInOnceEvenIfTheVolumeIsShownAgain) {
  BuildLevel();
  GameObject* farmer = Obj("Farmer");
  farmer->tag = "FarmerCollider";
  farmer->transform.SetPosition({300, 0, -10});
  farmer->AddComponent<Rigidbody>()->SetKinematic(true);
  farmer->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
  Step(0.1);
  ASSERT_FALSE(gm->TractorInstruction);

  farmer->transform.SetPosition({300, 0, 0});
  Step(0.1);
  EXPECT_TRUE(gm->TractorInstruction);
  EXPECT_FALSE(gettingIn->gameObject()->activeSelf());

  // Clearing the flag by hand makes a second run visible. The farmer then steps away, so that
  // coming back would be a new contact.
  gm->TractorInstruction = false;
  farmer->transform.SetPosition({300, 0, -10});
  Step(0.1);
  gettingIn->gameObject()->SetActive(true);
  farmer->transform.SetPosition({300, 0, 0});
  Step(0.1);
  EXPECT_FALSE(gm->TractorInstruction);
  EXPECT_TRUE(gettingIn->gameObject()->activeSelf());
}

// Nothing is triggered here: building the level is enough for the SUV to register itself and
// become the current vehicle.
TEST_F(FarmingTest, TheSUVBecomesTheCurrentVehicleWhenItsScriptStarts) {
  Options o;
  o.suv = true;
  BuildLevel(o);
  EXPECT_EQ(SUVScript::instance.Get(), suv);
  EXPECT_EQ(gm->CurrentTractor.Get(), suv->SUV.Get());
}

struct DriverCase {
  const char* name;
  // Empty means the key is not written at all, which is a different case from a stored 0.
  std::optional<int> stored;
  int shown;  // -1: none
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class ShowDriverTest : public FarmingTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(ShowDriverTest, ShowsTheSavedFarmerOrNone) {
  const DriverCase& c = GetParam();
  BuildLevel();
  auto* drivers = Obj("Drivers")->AddComponent<DriverState>();
  // All three figures begin hidden, so a figure seen afterwards was shown by the call.
  for (int i = 0; i < 3; ++i) drivers->Drivers.push_back(Obj("Drivers" + std::to_string(i), false));
  Step();
  EXPECT_EQ(DriverState::instance.Get(), drivers);
  if (c.stored) store.SetInt(keys::SelectedFarmer, *c.stored);
  drivers->ShowDriver();
  // A shown value of -1 equals no index, so that row requires every figure to be hidden.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(drivers->Drivers[static_cast<size_t>(i)]), i == c.shown) << i;
}

// A missing key falls back to the first figure. With three figures the last index is 2, so 3 and
// -1 lie outside the list and show nobody.
INSTANTIATE_TEST_SUITE_P(Stored, ShowDriverTest,
                         ::testing::Values(DriverCase{"Absent", std::nullopt, 0}, DriverCase{"Second", 1, 1},
                                           DriverCase{"PastTheEnd", 3, -1}, DriverCase{"Negative", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
