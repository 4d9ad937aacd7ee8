/*
 * Drives a started level through its instruction lists and checks panel text, flags, controls and
 * vehicle state, then covers transport settling, the engine button, the field introduction and the
 * return from the drone. All lists share InstructionCounter: a step shows the text at the counter
 * and adds one, and a step past the last text sets it to 0, clears the list's flag and hides the
 * panel. Tests that open a list by setting its flag therefore put the counter at 0 first. Waits
 * pass only through Run, since time moves by ticks.
 */
#include "level/level_script.h"

#include <gtest/gtest.h>

#include <string>

#include "level/field_intro_anim_functions.h"
#include "level_fixture.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace furrow::testing {
namespace {

// ---- the opening list --------------------------------------------------------------------------

TEST_F(LevelTest, OpeningListOfThreeTextsEndsOnTheThirdPress) {
  // The start itself shows S0 and leaves the counter at 1, which is why two presses reach S2 and
  // the third ends the list.
  StartLevel();
  EXPECT_EQ(LevelScript::instance.Get()->gameObject()->name, "Level");
  EXPECT_TRUE(shown(gm->MissionStartInstructions));
  EXPECT_EQ(panelText(), "S0");
  EXPECT_EQ(gm->CropsStatsSlider->maxValue(), 10.0f);

  gm->InstructionsNextBtn();
  EXPECT_EQ(panelText(), "S1");
  gm->InstructionsNextBtn();
  EXPECT_EQ(panelText(), "S2");
  EXPECT_TRUE(shown(gm->MissionStartInstructions));
  // The farmer's controls stay away while a text is still up, even the last one.
  EXPECT_FALSE(shown(gm->FarmerControls));

  gm->InstructionsNextBtn();
  EXPECT_EQ(script().InstructionCounter, 0);
  EXPECT_FALSE(shown(gm->MissionStartInstructions));
  // Ending the opening list hands over to walking: the farmer's controls replace the vehicle
  // canvas.
  EXPECT_TRUE(shown(gm->FarmerControls));
  EXPECT_FALSE(shown(gm->Vehicle_MainCanvas));
  EXPECT_EQ(panelText(), "S2") << "the panel keeps its last text";
}

// ---- which list the next button steps ----------------------------------------------------------

TEST_F(LevelTest, NextButtonStepsTheFirstOpenListInPhaseOrder) {
  // Single bits, so that one case can open several lists at once.
  enum Flag { AfterStart = 1, Connected = 2, FieldIntro = 4, FarmingDone = 8, Disconnected = 16 };
  struct Case {
    int flags;
    const char* shows;  // the text the press shows, from a counter of 0
  };
  // The single flags tie each list to its own text, and no flag at all falls back to the opening
  // list. In the combinations the lowest bit wins: Connected, FieldIntro and Disconnected together
  // show C0.
  const Case cases[] = {
      {0, "S0"},
      {AfterStart, "T0"},
      {Connected, "C0"},
      {FieldIntro, "F0"},
      {FarmingDone, "D0"},
      {Disconnected, "U0"},
      {AfterStart | Connected, "T0"},
      {Connected | FieldIntro | Disconnected, "C0"},
      {FieldIntro | FarmingDone, "F0"},
      {FarmingDone | Disconnected, "D0"},
      {AfterStart | Connected | FieldIntro | FarmingDone | Disconnected, "T0"},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Each press leaves the counter at 1. Without this reset the second case would show T1 instead
    // of T0.
    script().InstructionCounter = 0;
    // All five flags are written for every case, so none carries over from the case before.
    gm->BoolAfterTractorStartInstruction = c.flags & AfterStart;
    gm->BoolAfterMachineConnectedInstruction = c.flags & Connected;
    gm->BoolFieldIntroInstruction = c.flags & FieldIntro;
    gm->BoolFarmingCompleteInstruction = c.flags & FarmingDone;
    gm->BoolAfterMachineDisconnectedInstruction = c.flags & Disconnected;
    gm->InstructionsNextBtn();
    EXPECT_EQ(panelText(), c.shows);
    EXPECT_EQ(script().InstructionCounter, 1);
  }
}

TEST_F(LevelTest, TwoOpenListsShareOneCounter) {
  StartLevel();
  // Brings the counter back to 0, so the next list opens at its first text.
  EndOpeningList();
  gm->AfterTractorStartInstructionsBegin();
  EXPECT_EQ(panelText(), "T0");
  // Two flags set by hand (the level's own triggers close an open list first: see
  // instruction_orders_test.cpp).
  gm->BoolAfterMachineConnectedInstruction = true;
  // T0 left the counter at 1, so this step shows C1 and moves it to 2.
  script().AfterMachineConnectedtNextInstruction();
  EXPECT_EQ(panelText(), "C1") << "the after-hitch list starts where the shared counter stands";
  gm->InstructionsNextBtn();  // steps the after-engine-start list: its counter is 2, it ends
  EXPECT_FALSE(gm->BoolAfterTractorStartInstruction);
  EXPECT_TRUE(gm->BoolAfterMachineConnectedInstruction);
  // The list that just ended reset the counter, so the after-hitch list, still open, begins again
  // at its first text.
  gm->InstructionsNextBtn();
  EXPECT_EQ(panelText(), "C0");
}

// ---- the list ends -----------------------------------------------------------------------------

TEST_F(LevelTest, EachListEndClearsItsFlagClosesThePanelAndGivesBackTheControls) {
  struct Case {
    const char* name;
    // Member pointers let one loop body set the flag and call the step of whichever list the case
    // names.
    bool GameplayManager::*flag;
    void (LevelScript::*step)();
    // Whether the end of the list makes the vehicle's body non-kinematic again. Only the list
    // after the engine start leaves it frozen.
    bool releases;
  };
  const Case cases[] = {
      {"after engine start", &GameplayManager::BoolAfterTractorStartInstruction, &LevelScript::AfterTractorStartNextInstruction, false},
      {"after hitch", &GameplayManager::BoolAfterMachineConnectedInstruction, &LevelScript::AfterMachineConnectedtNextInstruction, true},
      {"field intro", &GameplayManager::BoolFieldIntroInstruction, &LevelScript::StartFieldIntroInstruction, true},
      {"field finished", &GameplayManager::BoolFarmingCompleteInstruction, &LevelScript::StartFarmingCompleteInstruction, true},
      {"after unhitch", &GameplayManager::BoolAfterMachineDisconnectedInstruction, &LevelScript::StartAfterMachineDisconnectedtInstruction, true},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().InstructionCounter = 0;
    gm->*c.flag = true;
    // Every round starts from the opposite of the expected end state, so a check can't pass on
    // what the previous round left behind.
    vehicleBody()->SetKinematic(true);
    gm->Vehicle_PlayingButtons->SetActive(false);
    gm->MissionStartInstructions->SetActive(true);
    (script().*c.step)();
    (script().*c.step)();
    // Two steps have shown both texts and the counter is 2, yet the list is still open; it takes
    // the third step to close it.
    EXPECT_TRUE(gm->*c.flag);
    EXPECT_TRUE(shown(gm->MissionStartInstructions));
    (script().*c.step)();
    EXPECT_FALSE(gm->*c.flag);
    EXPECT_EQ(script().InstructionCounter, 0);
    EXPECT_FALSE(shown(gm->MissionStartInstructions));
    EXPECT_TRUE(shown(gm->Vehicle_PlayingButtons));
    EXPECT_EQ(frozen(), !c.releases);
  }
}

// A field level hides the directions back to the garage at the end of the after-unhitch list; a
// transport level, where the same list follows the delivery, keeps them up.
class AfterUnhitchEndTest : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AfterUnhitchEndTest, GarageDirectionsFollowTheLevelKind) {
  const bool transport = GetParam();
  LevelSpec spec;
  spec.transport = transport;
  StartLevel({spec});
  // Confirms that the transport object exists exactly when the spec asks for it, since the
  // expectation below depends on it.
  ASSERT_EQ(static_cast<bool>(TransporterLevel::instance), transport);
  // Shown by hand, so that in a field level there is something for the list's end to hide.
  script().DirectionsTowardsGarage->SetActive(true);
  script().InstructionCounter = 0;
  gm->BoolAfterMachineDisconnectedInstruction = true;
  // Two presses show U0 and U1, and the third ends the list.
  for (int press = 0; press < 3; ++press) gm->InstructionsNextBtn();
  EXPECT_FALSE(gm->BoolAfterMachineDisconnectedInstruction);
  EXPECT_EQ(shown(script().DirectionsTowardsGarage), transport);
}

INSTANTIATE_TEST_SUITE_P(LevelKinds, AfterUnhitchEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Transport" : "Field"; });

// ---- transport levels: placing and settling ----------------------------------------------------

TEST_F(LevelTest, TransportLevelSettlesTractorAndTrailerForOneSecondAndWidensTheCamera) {
  LevelSpec spec;
  spec.transport = true;
  StartLevel({spec});
  GameObject* tractor = gm->CurrentTractor.Get();
  GameObject* trolly = MachineState::instance->Trolly.Get();
  ASSERT_TRUE(tractor && trolly);
  // The tractor stands at the reposition point with its yaw of 90 degrees, not at the instantiate
  // point.
  EXPECT_NEAR(Distance(tractor->transform.position(), kReposition), 0.0f, 1e-3f);
  EXPECT_NEAR(tractor->transform.eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(trolly->activeSelf());
  // Both bodies are free from the first frame. The trailer was built hidden and kinematic, so the
  // level start has shown and released it.
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(trolly->GetComponent<Rigidbody>()->isKinematic());
  ASSERT_TRUE(VehicleCameraConfig::instance);
  EXPECT_EQ(VehicleCameraConfig::instance->distance, 15.0f);
  EXPECT_EQ(VehicleCameraConfig::instance->height, 3.0f);

  const float trollyStartY = trolly->transform.position().y;
  Run(0.9);
  EXPECT_FALSE(frozen());
  // The trailer is the body to watch here, because the tractor template has gravity switched off.
  EXPECT_LT(trolly->transform.position().y, trollyStartY) << "the trailer moves under physics";
  // The total is now 1.1 s. Checking at 0.9 and 1.1 brackets the one-second wait without depending
  // on the exact frame it ends.
  Run(0.2);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(trolly->GetComponent<Rigidbody>()->isKinematic());
  const Vec3 settled = trolly->transform.position();
  Run(1.0);
  // An exact comparison works because a kinematic body is not moved by gravity or contacts.
  EXPECT_EQ(trolly->transform.position(), settled) << "still until the farmer gets in";
}

TEST_F(LevelTest, TheSettlingWaitStandsStillWhileThePauseLasts) {
  LevelSpec spec;
  spec.transport = true;
  StartLevel({spec});
  gm->Pause();
  // Twice the length of the wait, so a timer that ran on during the pause would have frozen the
  // tractor by now.
  Run(2.0);
  EXPECT_FALSE(frozen());
  gm->Resume();
  // The pause began right after the first frame, so almost the whole second is still due.
  Run(1.1);
  EXPECT_TRUE(frozen());
}

TEST_F(LevelTest, EndOfTheOpeningListShowsTheLoadOnlyInTransportLevels) {
  LevelSpec spec;
  spec.transport = true;
  // With a single text, already shown by the start, one press ends the list.
  spec.start = {"S0"};
  StartLevel({spec});
  EXPECT_FALSE(shown(TransporterThings::instance->Cow));
  gm->InstructionsNextBtn();
  EXPECT_TRUE(shown(TransporterThings::instance->Cow));
  EXPECT_FALSE(shown(TransporterThings::instance->Milk));
  EXPECT_FALSE(shown(TransporterThings::instance->Wheat));
}

// ---- the engine button -------------------------------------------------------------------------

class EngineButtonTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Has to come before BuildScene, which copies the flag into the tractor templates.
    drivableTractors = true;
    BuildScene();
    GameObject* dash = Obj("Dashboard", true, gm->Vehicle_MainCanvas.Get());
    // The button carries the operation's name and exists before the dashboard component is added,
    // so it is there whenever the dashboard looks for it.
    engineButton = Obj(VehicleDashboard::kEngineStartOperation, true, dash)->AddComponent<Button>();
    dash->AddComponent<VehicleDashboard>();
    world.Tick(kStep);
    EndOpeningList();
    // Getting in: the vehicle is the player's and the next engine start is the first.
    VehicleControlSettings::Of(world).SetActiveVehicle(gm->CurrentTractor->GetComponent<VehicleController>());
    gm->TractorInstruction = true;
    // The end of the opening list hid this canvas, and the dashboard with its button sits below
    // it.
    gm->Vehicle_MainCanvas->SetActive(true);
  }
  Button* engineButton = nullptr;
};

TEST_F(EngineButtonTest, TwoPressesOpenTheAfterEngineStartListOnce) {
  // The first press uses up TractorInstruction and starts the wait for the list. The second press,
  // half a second later, finds the flag cleared and only switches the engine.
  ASSERT_TRUE(engineButton->Click());
  EXPECT_FALSE(gm->TractorInstruction);
  EXPECT_TRUE(gm->StartBtnAnimator->GetBool("GoLeft"));
  Run(0.5);
  ASSERT_TRUE(engineButton->Click());
  Run(0.9);  // 1.4 s after the first press
  EXPECT_FALSE(gm->BoolAfterTractorStartInstruction);
  EXPECT_FALSE(shown(gm->MissionStartInstructions));
  // Now 1.6 s after the first press: the list opens somewhere between 1.4 and 1.6 s.
  Run(0.2);
  EXPECT_TRUE(gm->BoolAfterTractorStartInstruction);
  EXPECT_TRUE(shown(gm->MissionStartInstructions));
  EXPECT_EQ(panelText(), "T0");
  EXPECT_EQ(script().InstructionCounter, 1);
  // Long enough for a wait begun by the second press to have ended too; a second opening would
  // have moved the counter on.
  Run(2.0);
  EXPECT_EQ(script().InstructionCounter, 1) << "the second press opened nothing";
  // One press turned the engine on and the other turned it off.
  EXPECT_FALSE(gm->CurrentTractor->GetComponent<VehicleController>()->isEngineOn());
}

TEST_F(EngineButtonTest, PressesBeforeGettingInOnlyToggleTheEngine) {
  // Undoes what the set-up did for getting in, so this press has no list to open.
  gm->TractorInstruction = false;
  ASSERT_TRUE(engineButton->Click());
  EXPECT_TRUE(gm->CurrentTractor->GetComponent<VehicleController>()->isEngineOn());
  Run(2.0);
  EXPECT_FALSE(gm->BoolAfterTractorStartInstruction);
  EXPECT_TRUE(gm->StartBtnAnimator->GetBool("GoLeft"));
}

// ---- field introduction ------------------------------------------------------------------------

TEST_F(LevelTest, FieldIntroductionEndStartsItsListAndItsEndReleasesTheVehicle) {
  StartLevel();
  EndOpeningList();
  auto* intro = script().FieldIntroAnimation.Get();
  // The fixture's introduction object is bare, so the component that ends the introduction is
  // added here.
  auto* functions = intro->AddComponent<FieldIntroAnimFunctions>();
  // From here to the frozen body, the scene is put by hand into the state of a running
  // introduction: canvas and camera off, flag set, vehicle held.
  intro->SetActive(true);
  gm->Vehicle_Canvas->SetActive(false);
  gm->Vehicle_Camera->SetActive(false);
  gm->BoolFieldIntroInstruction = true;
  vehicleBody()->SetKinematic(true);
  Image* startImage = gm->StartBtnAnimator->gameObject()->GetComponent<Image>();

  functions->StartIntro();
  // The start button's image stays off while the list is open and returns when the list ends.
  EXPECT_FALSE(startImage->enabled());
  EXPECT_TRUE(shown(gm->Vehicle_Canvas));
  EXPECT_TRUE(shown(gm->Vehicle_Camera));
  // The canvas is back, but the driving buttons wait until the texts have been read.
  EXPECT_FALSE(shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(shown(gm->MissionStartInstructions));
  EXPECT_EQ(panelText(), "F0");
  EXPECT_TRUE(gm->StartBtnAnimator->GetBool("GoLeft"));
  EXPECT_FALSE(intro->activeSelf());

  // F0 is already up, so the first press shows F1 and the second ends the list.
  gm->InstructionsNextBtn();
  gm->InstructionsNextBtn();
  EXPECT_TRUE(startImage->enabled());
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(gm->BoolFieldIntroInstruction);
}

// ---- levels with their own vehicle -------------------------------------------------------------

TEST_F(LevelTest, EndOfTheFieldFinishedListBringsBackTheSUV) {
  std::vector<LevelSpec> levels(6);
  levels[5].suv = true;
  // The vehicle level is the last of six, at index 5. The number has to be stored before
  // StartLevel, whose tick reads it.
  store.SetInt(keys::SELECTEDLEVEL, 5);
  StartLevel(levels);
  EndOpeningList();
  SUVScript& suv = *SUVScript::instance.Get();
  // The drone flies.
  gm->CurrentTractor->SetActive(false);
  gm->Vehicle_Camera->SetActive(false);
  suv.FlyingDrone->SetActive(true);
  suv.DroneCamera->SetActive(true);
  // Opens the field-finished list at D0, so the two presses below show D1 and end it.
  gm->SprayingComplete();
  gm->InstructionsNextBtn();
  gm->InstructionsNextBtn();
  EXPECT_FALSE(gm->BoolFarmingCompleteInstruction);
  EXPECT_FALSE(shown(suv.FlyingDrone));
  EXPECT_FALSE(shown(suv.DroneCamera));
  EXPECT_TRUE(shown(gm->CurrentTractor));
  EXPECT_TRUE(shown(gm->Vehicle_Camera));
  EXPECT_TRUE(shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(shown(script().DirectionsTowardsGarage));
}

}  // namespace
}  // namespace furrow::testing
