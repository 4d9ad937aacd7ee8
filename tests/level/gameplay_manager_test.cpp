/*
 * Checks how GameplayManager carries a level from creation through pause, refuelling and finished
 * field work to completion. The tests put the player's state into the store, call the manager's
 * button and event methods directly, and read the outcome from the store, the panels, the time
 * scale and the vehicle. Where the state at creation matters, a test builds its own World and
 * writes the store keys before EndBuild; the others play in the fixture's world through StartLevel
 * or BuildScene. Starting code needs a tick after the build, so a result of the start is checked
 * after one.
 */
#include "level/gameplay_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ads_manager.h"
#include "ads/analytics_manager.h"
#include "level_fixture.h"
#include "menus/loading_manager.h"
#include "platform/graphics/animation_clip.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/analytics_service.h"
#include "platform/services/video_ad_service.h"

namespace furrow::testing {
namespace {

// Counts lines, not occurrences: a line that holds the word twice still adds one.
int LinesMentioning(const std::vector<std::string>& lines, std::string_view word) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(word) != std::string::npos; }));
}

// ---- creation: which tractor, where ------------------------------------------------------------

TEST_F(LevelTest, CreationPicksTheSelectedTractorOrNoneInTheLevelsWithTheirOwnVehicle) {
  // Both indices are the stored ones and start at 0. The tractor index is valid from 0 to 2,
  // because the loop below registers three templates.
  struct Case {
    int level, tractor;
    const char* expected;  // nullptr: no tractor
    int complaints;        // log lines about the tractor index
  };
  // Levels 5, 14 and 23 get no tractor whatever the index. Elsewhere an index outside the list,
  // such as -1, 3 or 99, falls back to Tractor0 and logs one complaint. Level 14 with index 99
  // logs none, as no tractor is wanted there.
  const Case cases[] = {
      {0, 0, "Tractor0", 0}, {0, 2, "Tractor2", 0}, {4, 1, "Tractor1", 0},  {6, 2, "Tractor2", 0},
      {5, 0, nullptr, 0},    {14, 1, nullptr, 0},   {23, 2, nullptr, 0},    {0, -1, "Tractor0", 1},
      {0, 3, "Tractor0", 1}, {7, 99, "Tractor0", 1}, {14, 99, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " tractor " + std::to_string(c.tractor));
    // A new world per case keeps an earlier manager and tractor out of the checks. The store
    // belongs to the fixture and carries over, so both keys are written again for each case.
    World w;
    w.SetStore(&store);
    w.SetDiagnostics(&diagnostics);
    w.AddSystem<PhysicsWorld>();
    store.SetInt(keys::SELECTEDLEVEL, c.level);
    store.SetInt(keys::SELECTEDTRACTOR, c.tractor);
    logLines.clear();
    // The manager's templates and spawn point are assigned between BeginBuild and EndBuild. The
    // checks follow EndBuild without a tick, so the tractor must exist as soon as the build
    // closes.
    w.BeginBuild();
    GameObject* point = w.CreateObject("tractorInstantiatePoint");
    point->transform.SetPosition(kInstantiatePoint);
    // The 30 degree turn tells a copied rotation from a default one.
    point->transform.SetRotation(Quat::Euler({0, 30, 0}));
    auto* manager = w.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    for (int i = 0; i < 3; ++i) manager->Tractors.push_back(TractorTemplate(i));
    manager->tractorInstantiatePoint = point;
    w.EndBuild();

    EXPECT_EQ(GameplayManager::instance.Get(), manager);
    ASSERT_FALSE(logLines.empty());
    // The log was emptied before the build, so its first line belongs to this case. Stored level
    // 14 must read "Level 15".
    EXPECT_EQ(logLines.front(), "Level " + std::to_string(c.level + 1)) << "the player's number";
    EXPECT_EQ(LinesMentioning(logLines, "SELECTEDTRACTOR"), c.complaints);
    if (!c.expected) {
      EXPECT_FALSE(manager->CurrentTractor);
      continue;
    }
    ASSERT_TRUE(manager->CurrentTractor);
    EXPECT_EQ(manager->CurrentTractor->name, c.expected);
    const Vec3 p = manager->CurrentTractor->transform.position();
    EXPECT_NEAR(Distance(p, kInstantiatePoint), 0.0f, 1e-4f);
    EXPECT_NEAR(manager->CurrentTractor->transform.eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(store.GetInt(keys::SELECTEDTRACTOR), c.tractor) << "a bad index is played around, not rewritten";
  }
}

// A level with its own vehicle has no current tractor after the build; the SUV registers itself as
// the vehicle on the first tick. Code that runs between the two must cope with an empty
// CurrentTractor.
TEST_F(LevelTest, TheSUVBecomesTheVehicleWhenItsLevelStarts) {
  // 24 entries, so that index 23, the last SUV level, exists.
  std::vector<LevelSpec> levels(24);
  for (int i : {5, 14, 23}) levels[i].suv = true;
  levels[14].name = "Level14";
  store.SetInt(keys::SELECTEDLEVEL, 14);
  BuildScene(levels);
  EXPECT_FALSE(gm->CurrentTractor) << "no tractor before the SUV starts";
  world.Tick(kStep);
  ASSERT_TRUE(gm->CurrentTractor);
  EXPECT_EQ(gm->CurrentTractor->name, "SUV");
  EXPECT_EQ(gm->CurrentTractor->parent()->name, "Level14");
}

// ---- start: rating mark, balance texts, sound --------------------------------------------------

TEST_F(LevelTest, StartMarksTheRatingRequestWritesTheBalanceAndAppliesTheSound) {
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    World w;
    w.SetStore(&store);
    w.SetDiagnostics(&diagnostics);
    store.SetInt(keys::Earning, 600);
    store.SetInt(keys::GameSound, sound);
    // Cleared first, so the 1 found after the tick must come from the manager's start.
    store.SetInt(keys::RateUsPanel, 0);
    AudioListener::SetPause(w, !sound);
    w.BeginBuild();
    auto* manager = w.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    manager->playerCashText = w.CreateObject("playerCashText")->AddComponent<Text>();
    manager->VehicleCashText = w.CreateObject("VehicleCashText")->AddComponent<Text>();
    manager->DroneCashText = w.CreateObject("DroneCashText")->AddComponent<Text>();
    w.EndBuild();
    // The mark and the three texts are written by the start, which this tick brings about.
    w.Tick(kStep);
    EXPECT_EQ(store.GetInt(keys::RateUsPanel), 1);
    EXPECT_EQ(manager->playerCashText->text, "600 xp");
    EXPECT_EQ(manager->VehicleCashText->text, "600 xp");
    EXPECT_EQ(manager->DroneCashText->text, "600 xp");
    EXPECT_EQ(AudioListener::paused(w), sound != 0);
  }
}

// ---- level complete: reward and unlocking ------------------------------------------------------

TEST_F(LevelTest, LevelCompleteUnlocksOnlyAtTheFrontierAndAlwaysPays500) {
  // finishes is how many times LevelComplete runs in a row, with no reset of the store between the
  // calls.
  struct Case {
    int selected, unlocked, earning, finishes;
    int expectUnlocked, expectEarning;
  };
  // The frontier is the case where selected equals unlocked. With 5 and 5, the first finish moves
  // unlocked to 6, so the second finds 5 behind 6 and adds nothing but the 500. For the limit,
  // INT32_MAX - 499 plus 500 would pass the maximum by one, so the balance stops at INT32_MAX.
  const Case cases[] = {
      {7, 7, 100, 1, 8, 600},  // at the frontier
      {3, 5, 0, 1, 5, 500},    // behind it: pays only
      {5, 5, 0, 1, 6, 500},
      {5, 5, 0, 2, 6, 1000},   // twice in a row: the second finish only pays
      {9, 3, 50, 1, 3, 550},   // ahead of it (a damaged store): pays only
      // Hand-edited saves: a negative index counts as 0, a negative balance as nothing, and both
      // stop at the 32-bit limit instead of wrapping.
      {0, -3, 0, 1, 1, 500},
      {2, INT32_MIN, -50, 1, INT32_MIN, 500},  // not at the frontier: the index is left alone
      {7, 7, INT32_MAX - 499, 1, 8, INT32_MAX},
      {7, 7, INT32_MAX - 100, 2, 8, INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MAX, 1, INT32_MAX, INT32_MAX},
  };
  // One started level serves the whole table, because LevelComplete takes the level, the frontier
  // and the balance from the store at the time of the call.
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected) + " unlocked " + std::to_string(c.unlocked));
    store.SetInt(keys::SELECTEDLEVEL, c.selected);
    store.SetInt(keys::TOTALUNLOCKEDLEVELS, c.unlocked);
    store.SetInt(keys::Earning, c.earning);
    // Hidden again, so that the panel seen below was opened by this case and not by the one
    // before.
    gm->LevelCompletePanel->SetActive(false);
    for (int i = 0; i < c.finishes; ++i) gm->LevelComplete();
    EXPECT_EQ(store.GetInt(keys::TOTALUNLOCKEDLEVELS), c.expectUnlocked);
    EXPECT_EQ(store.GetInt(keys::Earning), c.expectEarning);
    EXPECT_EQ(store.GetInt(keys::LevelDoneKey(c.selected)), 1) << "marked finished wherever it lies";
    EXPECT_TRUE(shown(gm->LevelCompletePanel));
  }
  EXPECT_EQ(store.GetInt(keys::LevelDoneKey(4)), 0) << "a level not played stays unmarked";
}

TEST_F(LevelTest, LevelCompleteAsksTheAdvertisingManagerForItsVideo) {
  StartLevel();
  auto& video = world.AddSystem<VideoAdService>(AdsManager::DefaultServiceConfig(world));
  auto* ads = Obj("AdsManager")->AddComponent<AdsManager>();
  world.Tick(kStep);  // the manager starts and registers
  ASSERT_EQ(AdsManager::instance.Get(), ads);
  // Taken after the manager's start, so that whatever the start asked of the service is not
  // counted. The sum lets the request be either an initialisation or a show, depending on how far
  // the service has come.
  const int before = video.initializeCount() + video.showCount();
  gm->LevelComplete();
  EXPECT_EQ(video.initializeCount() + video.showCount(), before + 1);
}

TEST_F(LevelTest, TheLevelsStartAndCompletionGoToAnalytics) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("furrow-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
  // Clears a file left by an earlier run, whose events would otherwise satisfy the searches below.
  std::filesystem::remove(file);
  // The service and the analytics manager have to be in place before StartLevel, or the start
  // event would have nowhere to go.
  world.AddSystem<AnalyticsService>(file);
  Obj("Analytics")->AddComponent<AnalyticsManager>();
  store.SetInt(keys::SELECTEDLEVEL, 0);
  StartLevel();
  gm->LevelComplete();
  // Read while the service is still alive, so events have to reach the file as they are sent, not
  // at shutdown.
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The event carries the stored index, 0 for the first level. The quotes in the search keep a
  // longer name such as LevelStart01 from matching.
  EXPECT_NE(all.find("\"LevelStart0\""), std::string::npos) << all;
  EXPECT_NE(all.find("\"LevelComplete0\""), std::string::npos) << all;
  std::filesystem::remove(file);
}

// ---- pause and resume --------------------------------------------------------------------------

TEST_F(LevelTest, PauseStopsTimeAndSoundResumeRestoresSoundOnlyWhenItIsOn) {
  StartLevel();
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    store.SetInt(keys::GameSound, sound);
    AudioListener::SetPause(world, sound != 0);
    gm->Pause();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::paused(world));
    EXPECT_TRUE(shown(gm->PausePanel));
    gm->Resume();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(AudioListener::paused(world), sound != 0) << "sound switched off stays paused";
    EXPECT_FALSE(shown(gm->PausePanel));
  }
}

TEST_F(LevelTest, PauseDoesNothingOnceTheLevelIsCompleteOrWhileASceneLoads) {
  StartLevel();
  // Created inactive, as a visible loading panel is what makes Pause refuse.
  GameObject* loadingPanel = Obj("LoadingPanel", false);
  auto* loader = Obj("LoadingManager")->AddComponent<LoadingManager>();
  loader->LoadingPanel = loadingPanel;
  ASSERT_EQ(LoadingManager::instance.Get(), loader) << "registered as soon as it is created";
  struct Case {
    const char* what;
    bool complete, loading;
  };
  // Each case sets both panels, so exactly one reason to refuse holds at a time.
  for (const Case c : {Case{"level complete", true, false}, Case{"loading", false, true}}) {
    SCOPED_TRACE(c.what);
    gm->LevelCompletePanel->SetActive(c.complete);
    loadingPanel->SetActive(c.loading);
    gm->Pause();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(shown(gm->PausePanel));
  }
  loadingPanel->SetActive(false);
  gm->LevelCompletePanel->SetActive(false);
  // The same call with both panels hidden does pause, which shows that the refusals above came
  // from the panels. Resume then sets the time running again.
  gm->Pause();
  EXPECT_EQ(world.time().timeScale, 0.0f) << "in play it pauses";
  gm->Resume();
}

TEST_F(LevelTest, LeavingFromThePausePanelLoadsWithTimeRunning) {
  struct Case {
    void (GameplayManager::*action)();
    const char* scene;
  };
  // Member pointers let one body run the three buttons, each with the scene it must lead to.
  const Case cases[] = {{&GameplayManager::Home, "MainMenu"},
                        {&GameplayManager::Restart, "Gameplay"},
                        {&GameplayManager::Next, "LevelSelection"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    World w;
    w.SetStore(&store);
    w.SetDiagnostics(&diagnostics);
    auto& scenes = w.AddSystem<SceneManager>(w);
    // The scenes are stubs with a single object; what matters is which one becomes active.
    for (const char* name : {"MainMenu", "Gameplay", "LevelSelection"})
      scenes.RegisterScene(name, [](World& sw) { sw.CreateObject("Marker"); });
    w.BeginBuild();
    auto* manager = w.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    manager->PausePanel = w.CreateObject("PausePanel");
    auto* loader = w.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
    GameObject* panel = w.CreateObject("LoadingPanel");
    // Must be hidden before Pause is called, since Pause does nothing while a scene loads. It is
    // shown again by the action under test.
    panel->SetActive(false);
    loader->LoadingPanel = panel;
    w.EndBuild();
    w.Tick(kStep);

    manager->Pause();
    (manager->*c.action)();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    // Loading takes several ticks. The limit of 360 turns a scene that never arrives into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 6 * 60 && scenes.activeSceneName() != c.scene; ++i) w.Tick(kStep);
    EXPECT_EQ(scenes.activeSceneName(), c.scene);
  }
}

// ---- petrol pump -------------------------------------------------------------------------------

TEST_F(LevelTest, BuyPetrolShowsTheRefuellingFromABalanceOf100AndTakesNothing) {
  StartLevel();
  // 99 and 100 sit on either side of the price limit: 99 shows the not-enough-cash panel, 100 the
  // refuelling.
  for (int balance : {0, 99, 100, 5000}) {
    SCOPED_TRACE(balance);
    store.SetInt(keys::Earning, balance);
    // BuyPetrol changes these objects, so the state of a freshly opened pump is restored for each
    // balance.
    gm->PetrolfullingPanel->SetActive(true);
    gm->PetrolFillingButtons->SetActive(true);
    gm->PetrolfillingAnim->SetActive(false);
    gm->PetrolpumpNotEnoughCash->SetActive(false);
    gm->BuyPetrol();
    EXPECT_FALSE(shown(gm->PetrolFillingButtons));
    EXPECT_EQ(shown(gm->PetrolfillingAnim), balance >= 100);
    EXPECT_EQ(shown(gm->PetrolpumpNotEnoughCash), balance < 100);
    EXPECT_EQ(store.GetInt(keys::Earning), balance);
  }
}

// The pump froze the vehicle and took the driving controls; the panel must give them back.
class PetrolHandBackTest : public LevelTest {
 protected:
  // Recreates by hand what the pump does on arrival: vehicle kinematic, driving controls hidden,
  // panel open.
  void AtThePump() {
    StartLevel();
    vehicleBody()->SetKinematic(true);
    gm->Vehicle_PlayingButtons->SetActive(false);
    gm->PetrolfullingPanel->SetActive(true);
  }
  // The three states must move together. With false, the panel is still open, the vehicle frozen
  // and the controls hidden; a mix of the two fails.
  void ExpectHandedBack(bool yes) {
    EXPECT_EQ(shown(gm->PetrolfullingPanel), !yes);
    EXPECT_EQ(frozen(), !yes);
    EXPECT_EQ(shown(gm->Vehicle_PlayingButtons), yes);
  }
};

TEST_F(PetrolHandBackTest, CancelClosesThePanelAndReleasesTheVehicle) {
  AtThePump();
  gm->PetrolPumpCancel();
  ExpectHandedBack(true);
}

TEST_F(PetrolHandBackTest, TheEndEventOfTheRefuellingAnimationHandsBack) {
  AtThePump();
  auto* animator = gm->PetrolfillingAnim->AddComponent<Animator>();
  AnimationClip clip("Filling");
  clip.AddKey({0.0f, {}, {}, {1, 1, 1}});
  // The last key makes the clip one second long. The check at 0.8 s falls before its end and the
  // one at 1.2 s after it.
  clip.AddKey({1.0f, {0, 1, 0}, {}, {1, 1, 1}});
  animator->AddClip(std::move(clip));
  // The lowest balance that starts the refuelling.
  store.SetInt(keys::Earning, 100);
  gm->BuyPetrol();
  Run(0.8);
  ExpectHandedBack(false);
  Run(0.4);
  ExpectHandedBack(true);
}

// A looping clip has no end of its own, so the hand-back must come from the length of one run:
// still held at 0.8 s, released by 1.2 s, inside the second run.
TEST_F(PetrolHandBackTest, ALoopingRefuellingHandsBackAfterOneRun) {
  AtThePump();
  auto* animator = gm->PetrolfillingAnim->AddComponent<Animator>();
  AnimationClip clip("Filling", /*looping=*/true);
  clip.AddKey({0.0f, {}, {}, {1, 1, 1}});
  clip.AddKey({1.0f, {0, 1, 0}, {}, {1, 1, 1}});
  animator->AddClip(std::move(clip));
  store.SetInt(keys::Earning, 100);
  gm->BuyPetrol();
  Run(0.8);
  ExpectHandedBack(false);
  Run(0.4);
  ExpectHandedBack(true);
}

// With no animation to wait for, a single tick must be enough, or the player would stay frozen at
// the pump.
TEST_F(PetrolHandBackTest, ARefuellingWithoutAnimatorHandsBackAtOnce) {
  AtThePump();
  store.SetInt(keys::Earning, 100);
  gm->BuyPetrol();
  world.Tick(kStep);
  ExpectHandedBack(true);
}

TEST_F(PetrolHandBackTest, NotEnoughCashKeepsThePanelUntilCancelled) {
  AtThePump();
  store.SetInt(keys::Earning, 99);
  gm->BuyPetrol();
  // Far longer than the one-second clips above: no timer may close the panel when the purchase was
  // refused.
  Run(3.0);
  ExpectHandedBack(false);
  gm->PetrolPumpCancel();
  ExpectHandedBack(true);
}

// ---- small switches ----------------------------------------------------------------------------

TEST_F(LevelTest, SteeringSwitchesChangeTheModeForThisRunOnly) {
  StartLevel();
  gm->SteeringControls();
  EXPECT_EQ(VehicleControlSettings::Of(world).mode, VehicleControlSettings::Mode::SteeringWheel);
  // The button on show is the one that leads to the other mode, so ButtonCtrl is visible while the
  // steering wheel is in use.
  EXPECT_TRUE(shown(gm->ButtonCtrl));
  EXPECT_FALSE(shown(gm->SteeringCtrl));
  gm->ButtonControls();
  EXPECT_EQ(VehicleControlSettings::Of(world).mode, VehicleControlSettings::Mode::Buttons);
  EXPECT_FALSE(shown(gm->ButtonCtrl));
  EXPECT_TRUE(shown(gm->SteeringCtrl));
  // The choice lives in the world's VehicleControlSettings; the store gains no key for it.
  EXPECT_FALSE(store.Contains(keys::VehicleControls));
}

TEST_F(LevelTest, StartCropingBtnInvertsTheEffectSwitch) {
  StartLevel();
  gm->StartCropingBtn();
  EXPECT_TRUE(gm->isCroping);
  gm->StartCropingBtn();
  EXPECT_FALSE(gm->isCroping);
}

// ---- the two field-finished transitions --------------------------------------------------------

TEST_F(LevelTest, CropingCompleteFreezesArmsTheUnhitchingPointAndAimsTheArrowAtIt) {
  StartLevel();
  // Closes the opening texts first, so that the panel text checked later belongs to the
  // field-finished list.
  EndOpeningList();
  script().DirectionsTowardsField->SetActive(true);
  // The arrow registers its instance once it is active and ticked; without both there would be no
  // target to check.
  TractorNavigation::instance->Arrow->SetActive(true);
  world.Tick(kStep);  // the arrow starts
  ASSERT_TRUE(TractorArrow::instance);
  // Shown beforehand, so that finding them hidden afterwards proves that CropingComplete hid them.
  gm->Vehicle_PlayingButtons->SetActive(true);
  gm->CropsStatsBar->SetActive(true);

  gm->CropingComplete();
  EXPECT_TRUE(shown(script().DirectionsTowardsGarage));
  EXPECT_FALSE(shown(script().DirectionsTowardsField));
  EXPECT_FALSE(shown(gm->CropsStatsBar));
  EXPECT_TRUE(shown(OnFarmingComplete::instance->ObjectToEnable));
  EXPECT_FALSE(shown(OnFarmingComplete::instance->ObjectToDisable));
  EXPECT_TRUE(script().isFieldInstructionComplete);
  // The first text of the list opened by the finished field.
  EXPECT_EQ(panelText(), "D0");
  EXPECT_FALSE(shown(gm->Vehicle_PlayingButtons));
  EXPECT_TRUE(shown(gm->MissionStartInstructions));
  EXPECT_TRUE(gm->BoolFarmingCompleteInstruction);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(shown(script().DisConnectorTrigger));
  // Checked with no tick in between, so CropingComplete has to aim the arrow itself.
  EXPECT_EQ(TractorArrow::instance->target, script().DisConnectorTrigger);
}

TEST_F(LevelTest, SprayingCompleteSendsTheSUVStraightToParking) {
  std::vector<LevelSpec> levels(6);
  // Six levels, because the SUV level under test has index 5.
  levels[5].suv = true;
  store.SetInt(keys::SELECTEDLEVEL, 5);
  StartLevel(levels);
  EndOpeningList();
  ASSERT_TRUE(SUVScript::instance);
  // Activated and ticked once so that the arrow exists, then hidden below as it is during the
  // drone flight.
  TractorNavigation::instance->Arrow->SetActive(true);
  world.Tick(kStep);
  // The drone flies: the arrow is hidden, the SUV frozen, the drone's area and controls shown.
  TractorNavigation::instance->Arrow->SetActive(false);
  vehicleBody()->SetKinematic(true);
  SUVScript::instance->DroneAreaColliders->SetActive(true);
  gm->DroneControls->SetActive(true);

  gm->SprayingComplete();
  EXPECT_TRUE(shown(script().TractorParkingTrigger));
  EXPECT_FALSE(shown(script().DisConnectorTrigger)) << "no unhitching point in a drone level";
  EXPECT_TRUE(shown(TractorNavigation::instance->Arrow));
  EXPECT_EQ(TractorArrow::instance->target, script().TractorParkingTrigger);
  EXPECT_FALSE(shown(SUVScript::instance->DroneAreaColliders));
  EXPECT_FALSE(shown(gm->DroneControls));
  EXPECT_EQ(panelText(), "D0");
  EXPECT_TRUE(gm->BoolFarmingCompleteInstruction);
  // Unlike CropingComplete, which leaves the tractor frozen behind its panel, this path has to
  // undo the freeze set above.
  EXPECT_FALSE(frozen()) << "the SUV is released";
  // A further tick lets the arrow's own code run after being shown again; it must not replace the
  // parking target.
  world.Tick(kStep);
  EXPECT_EQ(TractorArrow::instance->target, script().TractorParkingTrigger);
}

}  // namespace
}  // namespace furrow::testing
