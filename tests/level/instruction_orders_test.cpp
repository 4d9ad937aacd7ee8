// Every order in which a player's keys can meet the instruction lists: the next button (only while
// the panel shows), walking into the tractor, the engine button (only while the dashboard shows),
// reaching the hitching point or the field gate (only while the vehicle is free), the end of the
// field introduction and the passing of time. Whatever the order, once the waits have run out the
// level is never stuck: no list flag is set with its panel hidden, the panel never shows with
// nothing behind it, the vehicle is never frozen without a panel, and pressing next until the panel
// goes leaves the player with controls (the farmer's on foot, the driving ones in the seat).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farming/connector_trigger.h"
#include "farming/field_info_trigger.h"
#include "farming/tractor_trigger.h"
#include "level/field_intro_anim_functions.h"
#include "level_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace furrow::testing {
namespace {

enum class Act { Next, WalkIn, Engine, Hitch, Gate, IntroEnds, Wait, Count };
constexpr const char* kActNames[] = {"next", "walk-in", "engine", "hitch", "gate", "intro-ends", "wait"};
constexpr double kWait = 0.8;  // two waits pass the 1.5 s after the engine start

// One level played from its start by a list of acts. Built fresh for every order.
class Play : public LevelTest {
 public:
  using Act = testing::Act;
  void TestBody() override {}
  using LevelTest::EndOpeningList;
  using LevelTest::Run;
  using LevelTest::frozen;
  using LevelTest::panelText;
  using LevelTest::script;
  using LevelTest::shown;
  using LevelTest::gm;

  void Begin(bool seated) {
    SetUp();
    drivableTractors = true;
    LevelSpec spec;
    spec.start = {"S0", "S1"};
    BuildScene({spec});
    GameObject* dash = Obj("Dashboard", true, gm->Vehicle_MainCanvas.Get());
    engine = Obj(VehicleDashboard::kEngineStartOperation, true, dash)->AddComponent<Button>();
    dash->AddComponent<VehicleDashboard>();
    world.Tick(kStep);
    VehicleControlSettings::Of(world).SetActiveVehicle(gm->CurrentTractor->GetComponent<VehicleController>());
    gettingIn = script().TractorTrigger->AddComponent<TractorTrigger>();
    script().TractorTrigger->AddComponent<BoxCollider>()->isTrigger = true;
    connector = script().ConnectorTrigger->AddComponent<Connector_Trigger>();
    connector->Machine = "Ploughing";
    GameObject* entrance = Obj("FieldEntrance");
    entrance->AddComponent<BoxCollider>()->isTrigger = true;
    gate = entrance->AddComponent<FieldInfoTrigger>();
    intro = script().FieldIntroAnimation->AddComponent<FieldIntroAnimFunctions>();
    farmer = Toucher("FarmerCollider");
    back = Toucher("TractorBack");
    if (seated) {
      EndOpeningList();
      Do(Act::WalkIn);
    }
  }
  void End() { TearDown(); }

  bool Can(Act a) {
    switch (a) {
      case Act::Next: return gm->MissionStartInstructions->activeInHierarchy();
      case Act::WalkIn: return script().TractorTrigger->activeInHierarchy() && walkIns_ < 2;
      case Act::Engine: return engine->CanReceive() && gm->Vehicle_Canvas->activeInHierarchy();
      case Act::Hitch: return script().ConnectorTrigger->activeInHierarchy() && !frozen() && !hitched_;
      case Act::Gate: return gate->gameObject()->GetComponent<BoxCollider>()->enabled() && !frozen() && seated();
      case Act::IntroEnds: return script().FieldIntroAnimation->activeInHierarchy();
      case Act::Wait: return true;
      case Act::Count: break;
    }
    return false;
  }

  void Do(Act a) {
    switch (a) {
      case Act::Next: gm->InstructionsNextBtn(); break;
      case Act::WalkIn: ++walkIns_; gettingIn->OnTriggerEnter(*farmer); break;
      case Act::Engine: engine->Click(); break;
      case Act::Hitch: hitched_ = true; connector->OnTriggerEnter(*back); break;
      case Act::Gate: gate->OnTriggerEnter(*back); break;
      case Act::IntroEnds: intro->StartIntro(); break;
      case Act::Wait: Run(kWait); break;
      case Act::Count: break;
    }
  }

  bool seated() { return !gm->PlayerFarmer->activeSelf(); }
  bool anyFlag() { return LevelScript::AnyListOpen(*gm); }
  bool panel() { return gm->MissionStartInstructions->activeSelf(); }

  /// What is wrong with the settled level, or empty.
  std::string Stuck() {
    if (anyFlag() && !panel()) return "a list is open with its panel hidden";
    if (panel() && !anyFlag() && !script().openingListRunning()) return "the panel shows with no list behind it";
    if (frozen() && !panel()) return "the vehicle is frozen with no panel";
    if (seated() && shown(gm->FarmerControls)) return "the farmer's controls show while he sits in the tractor";
    if (seated() && !gm->Vehicle_MainCanvas->activeInHierarchy()) return "seated with the dashboard hidden";
    return {};
  }

  /// Runs the waits out, ends the introduction if it plays, then presses next until the panel
  /// goes (and the engine when the driving controls still wait for it); the player must be left
  /// with controls.
  std::string Finish() {
    Run(2.0);
    if (Can(Act::IntroEnds)) Do(Act::IntroEnds);
    if (std::string why = Stuck(); !why.empty()) return why;
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 30 && panel(); ++i) gm->InstructionsNextBtn();
      if (panel()) return "next never closes the panel";
      if (std::string why = Stuck(); !why.empty()) return "after next: " + why;
      if (!seated() || shown(gm->Vehicle_PlayingButtons)) break;
      // In the seat, waiting for the first engine start: it opens the next instructions.
      if (!Can(Act::Engine)) return "seated with neither driving controls nor the engine button";
      Do(Act::Engine);
      Run(2.0);
      if (std::string why = Stuck(); !why.empty()) return "after the engine start: " + why;
    }
    if (!seated()) return shown(gm->FarmerControls) ? "" : "on foot without the farmer's controls";
    if (!shown(gm->Vehicle_PlayingButtons)) return "seated without the driving controls";
    if (frozen()) return "the vehicle stays frozen";
    return {};
  }

  Button* engine = nullptr;
  TractorTrigger* gettingIn = nullptr;
  Connector_Trigger* connector = nullptr;
  FieldInfoTrigger* gate = nullptr;
  FieldIntroAnimFunctions* intro = nullptr;
  Collider* farmer = nullptr;
  Collider* back = nullptr;

 private:
  Collider* Toucher(const char* tag) {
    GameObject* o = Obj(std::string("Toucher") + tag);
    o->tag = tag;
    o->transform.SetPosition({0, -500.0f - 10.0f * static_cast<float>(touchers_++), 0});
    return o->AddComponent<BoxCollider>();
  }
  int walkIns_ = 0, touchers_ = 0;
  bool hitched_ = false;
};

std::string Describe(const std::vector<Act>& acts) {
  std::ostringstream s;
  for (Act a : acts) s << kActNames[static_cast<int>(a)] << ' ';
  return s.str();
}

// Replays `prefix` on a fresh level and returns the acts possible next (empty for a leaf), and
// the failure of this order when it is a leaf and stuck.
struct Explorer {
  Explorer(bool seatedAtStart, int maxDepth) : seated(seatedAtStart), depth(maxDepth) {}
  bool seated;
  int depth;
  int orders = 0;
  std::vector<std::string> failures;

  void Explore(std::vector<Act>& prefix) {
    auto play = std::make_unique<Play>();
    play->Begin(seated);
    for (Act a : prefix) play->Do(a);
    std::vector<Act> next;
    if (static_cast<int>(prefix.size()) < depth)
      for (int i = 0; i < static_cast<int>(Act::Count); ++i)
        if (play->Can(static_cast<Act>(i))) next.push_back(static_cast<Act>(i));
    // Every prefix is an order a player may stop at: check it, then go deeper.
    ++orders;
    if (std::string why = play->Finish(); !why.empty() && failures.size() < 10)
      failures.push_back(Describe(prefix) + "-> " + why);
    play->End();
    play.reset();
    for (Act a : next) {
      // Two waits in a row only matter once (the longest wait is 1.5 s).
      if (a == Act::Wait && prefix.size() >= 2 && prefix.back() == Act::Wait && prefix[prefix.size() - 2] == Act::Wait)
        continue;
      prefix.push_back(a);
      Explore(prefix);
      prefix.pop_back();
    }
  }
};

TEST(InstructionOrders, NoOrderFromTheLevelStartLeavesItStuck) {
  // Covers the opening list, walking into the tractor before and after it ends, and getting in.
  Explorer e(false, 6);
  std::vector<Act> prefix;
  e.Explore(prefix);
  EXPECT_GT(e.orders, 100);
  for (const std::string& f : e.failures) ADD_FAILURE() << f;
}

TEST(InstructionOrders, NoOrderFromGettingInLeavesItStuck) {
  // Engine start, the 1.5 s wait, the after-engine-start list, the hitch and the field gate in
  // every order they can happen.
  Explorer e(true, 8);
  std::vector<Act> prefix;
  e.Explore(prefix);
  EXPECT_GT(e.orders, 1000);
  for (const std::string& f : e.failures) ADD_FAILURE() << f;
}

// ---- the two stuck states players met, step by step ------------------------------------------

class SeatedTest : public ::testing::Test {
 protected:
  void SetUp() override { play.Begin(/*seated=*/true); }
  void TearDown() override { play.End(); }
  void StartEngineAndOpenTheList() {
    play.Do(Play::Act::Engine);
    play.Run(1.6);
    ASSERT_TRUE(play.gm->BoolAfterTractorStartInstruction);
    ASSERT_EQ(play.panelText(), "T0");
  }
  Play play;
};

TEST_F(SeatedTest, ReachingTheMachineDuringTheAfterEngineStartListHandsThePanelToTheHitch) {
  StartEngineAndOpenTheList();
  play.Do(Play::Act::Hitch);
  GameplayManager& gm = *play.gm;
  EXPECT_FALSE(gm.BoolAfterTractorStartInstruction) << "the older list is closed";
  EXPECT_TRUE(gm.BoolAfterMachineConnectedInstruction);
  EXPECT_EQ(play.panelText(), "C0") << "the hitch list starts from its first text";
  EXPECT_FALSE(play.panel()) << "down until the hitch shows it, half a second later";
  play.Run(0.5);
  ASSERT_TRUE(play.panel());
  gm.InstructionsNextBtn();
  EXPECT_EQ(play.panelText(), "C1");
  gm.InstructionsNextBtn();
  EXPECT_FALSE(play.panel());
  EXPECT_FALSE(play.anyFlag());
  EXPECT_FALSE(play.frozen());
  EXPECT_TRUE(play.shown(gm.Vehicle_PlayingButtons));
}

TEST_F(SeatedTest, TheFieldGateDuringTheAfterEngineStartListWaitsForTheIntroduction) {
  StartEngineAndOpenTheList();
  play.Do(Play::Act::Gate);
  EXPECT_FALSE(play.gm->BoolAfterTractorStartInstruction);
  EXPECT_FALSE(play.panel()) << "the introduction plays without the old panel over it";
  play.Do(Play::Act::IntroEnds);
  EXPECT_EQ(play.panelText(), "F0");
  play.gm->InstructionsNextBtn();
  play.gm->InstructionsNextBtn();
  EXPECT_FALSE(play.panel());
  EXPECT_FALSE(play.anyFlag());
  EXPECT_FALSE(play.frozen());
}

TEST_F(SeatedTest, AHitchDuringTheEngineStartWaitMeansTheAfterEngineStartListNeverOpens) {
  play.Do(Play::Act::Engine);
  play.Run(0.5);
  play.Do(Play::Act::Hitch);
  play.Run(2.0);
  EXPECT_FALSE(play.gm->BoolAfterTractorStartInstruction);
  EXPECT_EQ(play.panelText(), "C0");
  EXPECT_EQ(play.script().InstructionCounter, 1);
}

TEST(InstructionOrdersOpening, WalkingIntoTheTractorDuringTheOpeningTextsDoesNotSeatTheFarmer) {
  Play play;
  play.Begin(/*seated=*/false);
  play.Do(Play::Act::WalkIn);
  EXPECT_FALSE(play.seated());
  EXPECT_FALSE(play.gm->TractorInstruction);
  play.EndOpeningList();
  EXPECT_TRUE(play.shown(play.gm->FarmerControls));
  play.Do(Play::Act::WalkIn);
  EXPECT_TRUE(play.seated()) << "once the texts are done the farmer gets in";
  EXPECT_TRUE(play.gm->Vehicle_MainCanvas->activeInHierarchy());
  EXPECT_FALSE(play.shown(play.gm->FarmerControls));
  play.End();
}

TEST(InstructionOrdersOpening, APanelLeftWithNoListBehindItOnlyCloses) {
  Play play;
  play.Begin(/*seated=*/true);
  play.gm->MissionStartInstructions->SetActive(true);
  play.gm->InstructionsNextBtn();
  EXPECT_FALSE(play.panel());
  EXPECT_EQ(play.panelText(), "S1") << "the opening list did not start again";
  EXPECT_TRUE(play.gm->Vehicle_MainCanvas->activeInHierarchy());
  play.End();
}

}  // namespace
}  // namespace furrow::testing
