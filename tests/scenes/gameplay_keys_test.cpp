// The level scene as keys and a controller meet it: on every screen of a level each key role
// reaches the one button a player would expect (the topmost when two carry it), nothing under the
// pause, level-complete or loading panels answers, E turns the engine over exactly once a press,
// the drone's hold buttons follow W/A/S/D, and a button of the scene works in its first frame.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "farming/tractor_trigger.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "vocabulary/save_keys.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_router.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/shortcut_bindings.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/gameplay_scene.h"

using namespace furrow;

namespace {

constexpr float kStep = 1.0f / 60.0f;

using S = ShortcutBinding::Source;
using A = ShortcutBinding::Action;
constexpr ShortcutBinding KeyTo(Key k, A a, Shortcut s) { return {S::Key, static_cast<int>(k), a, s, false}; }
constexpr ShortcutBinding PadTo(PadButton b, Shortcut s) { return {S::PadButton, static_cast<int>(b), A::Press, s, false}; }

// The roles the program binds (its own table lives with the program).
constexpr std::array kTable = {
    KeyTo(Key::Enter, A::Press, Shortcut::Submit), KeyTo(Key::Escape, A::Press, Shortcut::Back),
    KeyTo(Key::E, A::Press, Shortcut::Engine),     KeyTo(Key::W, A::Hold, Shortcut::Forward),
    KeyTo(Key::S, A::Hold, Shortcut::Backward),    KeyTo(Key::A, A::Hold, Shortcut::Left),
    KeyTo(Key::D, A::Hold, Shortcut::Right),       PadTo(PadButton::Start, Shortcut::Back),
};

struct Expect {
  Shortcut role;
  const char* button;  // what the role presses; "" for nothing
  size_t reachable;    // how many buttons with the role a finger could reach
};

class GameplayKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetStore(&store);
    input = &world.AddSystem<InputSystem>();
    world.AddSystem<PointerRouter>();
    world.AddSystem<ShortcutBindings>(kTable);
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>();
    scenes = &world.AddSystem<SceneManager>(world);
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }

  void StartLevel(int level) {
    store.SetInt(keys::SELECTEDLEVEL, level);
    scenes->RegisterScene(GameplayScene::kName, GameplayScene::Steps());
    ASSERT_TRUE(scenes->StartAt(GameplayScene::kName));
    gm = GameplayManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    Run(0.1f);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Tick(kStep);
  }
  void Press(Key k) {
    input->KeyDown(k);
    world.Tick(kStep);
    input->KeyUp(k);
    world.Tick(kStep);
  }
  void EndOpeningList() {
    for (size_t i = 0; i < LevelScript::instance->StartInstructions.size(); ++i) gm->InstructionsNextBtn();
    Run(0.1f);
  }
  void GetIn() {
    auto* trigger = LevelScript::instance->TractorTrigger->GetComponent<TractorTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter(*gm->PlayerFarmer->GetComponent<CapsuleCollider>());
    VehicleControlSettings::Of(world).SetActiveVehicle(gm->CurrentTractor->GetComponent<VehicleController>());
    Run(0.1f);
  }
  /// The names of every reachable button carrying `s`, bottom first.
  std::vector<std::string> Carrying(Shortcut s) {
    ControlRouter router(world);
    std::vector<Button*> all;
    router.Reachables(all);
    std::vector<std::string> names;
    for (Button* b : all)
      if (b->shortcut == s) names.push_back(b->gameObject()->name);
    return names;
  }
  std::string Found(Shortcut s) {
    Button* b = ControlRouter(world).Find(s);
    return b ? b->gameObject()->name : "";
  }
  /// On this screen each role presses `button` and that many buttons carry it within reach.
  void Screen(const char* screen, std::initializer_list<Expect> expects) {
    SCOPED_TRACE(screen);
    for (const Expect& e : expects) {
      SCOPED_TRACE(static_cast<int>(e.role));
      EXPECT_EQ(Found(e.role), e.button);
      EXPECT_EQ(Carrying(e.role).size(), e.reachable);
    }
  }
  VehicleController* tractor() { return gm->CurrentTractor->GetComponent<VehicleController>(); }

  MemoryStore store;
  World world;
  InputSystem* input = nullptr;
  SceneManager* scenes = nullptr;
  GameplayManager* gm = nullptr;
};

TEST_F(GameplayKeysTest, EachScreenOfATractorLevelAnswersEachKeyWithTheButtonAPlayerExpects) {
  using R = Shortcut;
  StartLevel(0);
  Screen("opening texts", {{R::Submit, "InstructionsNextBtn", 1}, {R::Back, "Pause", 1}, {R::Engine, "", 0}});
  EndOpeningList();
  Screen("on foot", {{R::Submit, "", 0}, {R::Back, "Pause", 1}, {R::Engine, "", 0}, {R::Forward, "", 0}});
  GetIn();
  Screen("in the seat", {{R::Submit, "", 0}, {R::Back, "Pause", 1}, {R::Engine, "EngineStartBtn", 1}});
  gm->AfterTractorStartInstructionsBegin();
  Run(0.1f);
  Screen("after-engine-start texts", {{R::Submit, "InstructionsNextBtn", 1}, {R::Back, "Pause", 1}});
  gm->Pause();
  Screen("paused", {{R::Submit, "", 0}, {R::Back, "Resume", 1}, {R::Engine, "", 0}});
  gm->Resume();
  gm->PetrolfullingPanel->SetActive(true);
  Run(0.1f);
  // Cancel sits above the level's pause button: Esc backs out of the panel first.
  Screen("petrol pump", {{R::Submit, "BuyPetrol", 1}, {R::Back, "PetrolPumpCancel", 2}});
  gm->PetrolPumpCancel();
  gm->LevelComplete();
  Screen("level complete", {{R::Submit, "Next", 1}, {R::Back, "", 0}, {R::Engine, "", 0}});
  LoadingManager::instance->LoadScene("Gameplay");
  Screen("loading", {{R::Submit, "", 0}, {R::Back, "", 0}, {R::Engine, "", 0}});
}

TEST_F(GameplayKeysTest, TheDronesFourHoldButtonsEachAnswerOneDirection) {
  StartLevel(5);
  EndOpeningList();
  gm->DroneControls->SetActive(true);
  Run(0.1f);
  Screen("drone", {{Shortcut::Forward, "DroneRaceBtn", 1}, {Shortcut::Backward, "DroneBreakBtn", 1},
         {Shortcut::Left, "DroneLeftBtn", 1}, {Shortcut::Right, "DroneRightBtn", 1}});
  // Two keys hold two buttons at once and let go of each on its own.
  input->KeyDown(Key::W);
  input->KeyDown(Key::A);
  world.Tick(kStep);
  Button* race = Button::Find(world, "DroneRaceBtn");
  Button* left = Button::Find(world, "DroneLeftBtn");
  EXPECT_TRUE(race->isPressed());
  EXPECT_TRUE(left->isPressed());
  input->KeyUp(Key::A);
  world.Tick(kStep);
  EXPECT_TRUE(race->isPressed());
  EXPECT_FALSE(left->isPressed());
  input->KeyUp(Key::W);
  world.Tick(kStep);
  EXPECT_FALSE(race->isPressed());
}

TEST_F(GameplayKeysTest, EachPressOfETurnsTheEngineOverOnce) {
  StartLevel(0);
  EndOpeningList();
  GetIn();
  ASSERT_FALSE(tractor()->isEngineOn());
  Press(Key::E);
  EXPECT_TRUE(tractor()->isEngineOn()) << "started, and not stopped again in the same frame";
  Run(0.5f);
  Press(Key::E);
  EXPECT_FALSE(tractor()->isEngineOn());
}

TEST_F(GameplayKeysTest, EscAndStartDoNothingWhileLoadingOrOnceTheLevelIsComplete) {
  StartLevel(0);
  EndOpeningList();
  GetIn();
  gm->LevelComplete();
  Press(Key::Escape);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(gm->PausePanel->activeSelf()) << "pause does not open over the level-complete panel";
  gm->LevelCompletePanel->SetActive(false);
  LoadingManager::instance->LoadScene("Gameplay");
  Press(Key::Escape);
  input->PadButtonEvent(PadButton::Start, true);
  world.Tick(kStep);
  input->PadButtonEvent(PadButton::Start, false);
  world.Tick(kStep);
  EXPECT_EQ(world.time().timeScale, 1.0f) << "the loading wait keeps counting";
  EXPECT_FALSE(gm->PausePanel->activeSelf());
  LoadingManager::instance->LoadingPanel->SetActive(false);
  Press(Key::Escape);
  EXPECT_EQ(world.time().timeScale, 0.0f) << "in play Esc pauses";
  Press(Key::Escape);
  EXPECT_EQ(world.time().timeScale, 1.0f) << "and again resumes";
}

TEST_F(GameplayKeysTest, ItsLoaderAnswersInTheSceneFirstFrame) {
  store.SetInt(keys::SELECTEDLEVEL, 0);
  scenes->RegisterScene(GameplayScene::kName, GameplayScene::Steps());
  ASSERT_TRUE(scenes->StartAt(GameplayScene::kName));
  // Nothing of the new scene has started yet; its buttons' managers are registered already.
  LoadingManager* loader = LoadingManager::instance.Get();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject(), world.Find("LoadingManager"));
  GameplayManager::instance->Restart();
  EXPECT_TRUE(loader->LoadingPanel->activeSelf()) << "the restart reached this scene's loader";
}

}  // namespace
