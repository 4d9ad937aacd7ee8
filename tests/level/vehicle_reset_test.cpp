// The reset of a stuck vehicle in the real Gameplay scene of the first level: the button among
// the driving controls, the R key through the shortcut table, and the level's own volumes (its
// field cells, the field gate, its points) that a reset must never land in.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "farming/machine_state.h"
#include "farming/tile_trigger.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "vocabulary/save_keys.h"
#include "level/vehicle_reset.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/control_router.h"
#include "platform/ui/shortcut_bindings.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_recovery.h"
#include "scenes/gameplay_scene.h"

using namespace furrow;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The first level's field: cells at x 8..13, z 45..50, a metre each; its gate just south of it.
constexpr float kFieldEastEdge = 13.5f;
// A road well east of the field and every point of the level.
constexpr float kRoadX = 24.0f;

// Each test starts in the running first level with the tractor free to drive. A fatal failure in
// SetUp makes gtest skip the test body, so the pointers asserted here can be used there without
// another check.
class VehicleResetTest : public ::testing::Test {
 protected:
  static constexpr ShortcutBinding kKeys[] = {
      {ShortcutBinding::Source::Key, static_cast<int>(Key::R), ShortcutBinding::Action::Press, Shortcut::Reset, false}};

  void SetUp() override {
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
    input = &world.AddSystem<InputSystem>();
    world.AddSystem<ShortcutBindings>(kKeys);
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>();
    scenes = &world.AddSystem<SceneManager>(world);
    // The chosen level has to be in the store before the scene is built; index 0 is the first
    // level.
    store.SetInt(keys::SELECTEDLEVEL, 0);
    scenes->RegisterScene(GameplayScene::kName, GameplayScene::Steps());
    ASSERT_TRUE(scenes->StartAt(GameplayScene::kName));
    Run(0.5f);
    gm = GameplayManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    tractor = gm->CurrentTractor.Get();
    ASSERT_NE(tractor, nullptr);
    body = tractor->GetComponent<Rigidbody>();
    reset = VehicleReset::instance.Get();
    ASSERT_NE(reset, nullptr);
    // The button hangs under Vehicle_PlayingButtons, which may still be hidden here, so the search
    // must take in inactive objects.
    GameObject* b = world.Find("ResetBtn", /*includeInactive=*/true);
    ASSERT_NE(b, nullptr);
    button = b->GetComponent<Button>();
    // Driving as after the opening: the driving controls up, no panel over them.
    level::Hide(gm->MissionStartInstructions);
    level::Show(gm->Vehicle_Canvas);
    level::Show(gm->Vehicle_PlayingButtons);
    level::ReleaseVehicle();
    Run(0.1f);
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }
  // Rounds to whole frames: 0.5 s is 30 ticks and 0.1 s is 6. Truncating could lose a frame when
  // the float quotient falls just under the whole number.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }
  // The tractor brought to `at`, heading `yaw`, rolled over by `roll`, and left to settle.
  void Put(const Vec3& at, float yaw, float roll = 0.0f) {
    // A rolled tractor is placed 2 m up to clear the ground and gets 150 ticks to come to rest, an
    // upright one 5 cm and 24 ticks. Clearing both velocities keeps earlier motion out of the new
    // place.
    tractor->transform.SetPositionAndRotation(at + Vec3{0, roll != 0.0f ? 2.0f : 0.05f, 0}, Quat::Euler(0, yaw, roll));
    body->SetVelocity({});
    body->SetAngularVelocity({});
    Run(roll != 0.0f ? 2.5f : 0.4f);
  }
  // Takes 7 ticks in all, 6 with the key down and 1 after its release; the countdown readings
  // below depend on that.
  void PressR() {
    input->KeyDown(Key::R);
    Run(0.1f);
    input->KeyUp(Key::R);
    Run(kStep);
  }
  // Compares x and z only, with a tolerance of 0.3 m for settling; with no recovery yet the answer
  // is false.
  bool OnTrail(float x, float z) const {
    const VehicleRecovery* r = reset->recovery();
    for (int i = 0; r && i < r->trailSize(); ++i)
      if (std::hypot(r->trailPoint(i).position.x - x, r->trailPoint(i).position.z - z) < 0.3f) return true;
    return false;
  }
  int ShownCells() const {
    std::vector<Tile_Trigger*> cells;
    if (GameObject* field = gm->Field.Get()) field->GetComponentsInChildren<Tile_Trigger>(cells);
    return static_cast<int>(cells.size());
  }
  const std::string& Label() const { return button->gameObject()->FindChild("ResetBtnLabel")->GetComponent<Text>()->text; }

  // The store and the diagnostics are declared before the world so that both outlive it: members
  // are destroyed in reverse order, and the world is given pointers to them.
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
  InputSystem* input = nullptr;
  SceneManager* scenes = nullptr;
  GameplayManager* gm = nullptr;
  GameObject* tractor = nullptr;
  Rigidbody* body = nullptr;
  VehicleReset* reset = nullptr;
  Button* button = nullptr;
};

TEST_F(VehicleResetTest, TheButtonSitsWithTheDrivingControlsAndCoversNoneOfThem) {
  EXPECT_EQ(button->shortcut, Shortcut::Reset) << "R and the controller's Back press it";
  EXPECT_EQ(button->gameObject()->parent(), gm->Vehicle_PlayingButtons.Get()) << "shown and hidden with them";
  level::Show(gm->CropsStatsBar);  // up while a field is worked
  std::vector<GameObject*> others;
  for (const char* root : {"GameplayCanvas", "Vehicle_Canvas"}) {
    GameObject* r = world.Find(root);
    ASSERT_NE(r, nullptr) << root;
    // Every drawn object with a RectTransform counts, except the button, its direct children and
    // the canvas objects themselves.
    std::vector<Graphic*> drawn;
    r->GetComponentsInChildren<Graphic>(drawn);
    for (Graphic* g : drawn) {
      GameObject* o = g->gameObject();
      const bool ours = o == button->gameObject() || o->parent() == button->gameObject();
      if (!ours && o->GetComponent<RectTransform>() && !o->GetComponent<Canvas>()) others.push_back(o);
    }
  }
  // Guards against a pass on an empty list, where the overlap loop would check nothing.
  ASSERT_GT(others.size(), 10u);
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{800, 600}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    world.SetScreenSize(screen);
    ControlRouter router(world);
    ScreenRect mine;
    ASSERT_TRUE(router.RectOf(*button->gameObject(), mine));
    EXPECT_GE(mine.x, 0.0f);
    EXPECT_GE(mine.y, 0.0f);
    EXPECT_LE(mine.xMax(), screen.x);
    EXPECT_LE(mine.yMax(), screen.y);
    for (GameObject* o : others) {
      ScreenRect r;
      if (!router.RectOf(*o, r) || (r.width >= screen.x && r.height >= screen.y)) continue;  // hidden, or the whole screen
      // Two rectangles are apart if one ends before the other begins on either axis. Touching
      // edges pass: with mine from 100 to 200 across, a neighbour starting at 200 is apart.
      const bool apart = r.x >= mine.xMax() || mine.x >= r.xMax() || r.y >= mine.yMax() || mine.y >= r.yMax();
      EXPECT_TRUE(apart) << "overlaps " << o->name;
    }
  }
}

TEST_F(VehicleResetTest, RPutsTheOverturnedTractorBackAfterASecondCountingDown) {
  // Lays a trail of ten stops 4 m apart along the road, from z 20 to z 56, for the reset to choose
  // from.
  for (float z = 20.0f; z <= 56.0f; z += 4.0f) Put({kRoadX, 0, z}, 0.0f);
  ASSERT_NE(reset->recovery(), nullptr);
  EXPECT_TRUE(OnTrail(kRoadX, 36.0f));
  EXPECT_FALSE(button->interactable) << "nothing wrong: nothing to press";
  EXPECT_EQ(Label(), "RESET");
  PressR();
  EXPECT_FALSE(reset->recovery()->pending());

  // Upside down 5 m east of the road. Along the road the stop at z 36 is 1 m off and the one at z
  // 40 is 3 m off, so 36 is the expected landing.
  Put({kRoadX + 5.0f, 0, 37.0f}, 0.0f, 180.0f);
  ASSERT_LT(tractor->transform.up().y, -0.5f);
  EXPECT_TRUE(button->interactable);
  PressR();
  ASSERT_TRUE(reset->recovery()->pending());
  EXPECT_FALSE(button->interactable);
  // PressR has used 7 ticks, about 0.12 s, so some 0.88 s remain and show as 0.9. Thirty ticks
  // more leave about 0.38, shown as 0.4, and the next thirty carry the count past zero.
  EXPECT_EQ(Label(), "RESET 0.9");
  Run(0.5f);
  EXPECT_EQ(Label(), "RESET 0.4");
  EXPECT_LT(tractor->transform.up().y, -0.5f) << "not before the second is up";
  Run(0.5f);
  EXPECT_EQ(Label(), "RESET");
  EXPECT_GT(tractor->transform.up().y, 0.99f);
  const Vec3 at = tractor->transform.position();
  EXPECT_NEAR(at.x, kRoadX, 0.1f);
  EXPECT_NEAR(at.z, 36.0f, 0.1f) << "the nearest point of the road it drove";
}

TEST_F(VehicleResetTest, NeverWhileTheLevelHoldsTheTractorFrozen) {
  for (float z = 20.0f; z <= 32.0f; z += 4.0f) Put({kRoadX, 0, z}, 0.0f);
  Put({kRoadX + 5.0f, 0, 30.0f}, 0.0f, 180.0f);
  ASSERT_TRUE(button->interactable);
  level::FreezeVehicle();
  Run(0.1f);
  EXPECT_FALSE(button->interactable);
  PressR();
  // Longer than the one second countdown, so a reset that had started would be finished and show
  // in the upright check.
  Run(1.5f);
  EXPECT_FALSE(reset->recovery()->pending());
  EXPECT_LT(tractor->transform.up().y, -0.5f) << "still as the level left it";
  level::ReleaseVehicle();
  Run(0.1f);
  EXPECT_TRUE(button->interactable) << "and back once it is let go";
}

TEST_F(VehicleResetTest, AResetNeverLandsOnTheFieldOrWorksACell) {
  for (float z = 20.0f; z <= 56.0f; z += 4.0f) Put({kRoadX, 0, z}, 0.0f);
  // Right beside the field, the leveller's reach clear of the gate: room for the tractor alone,
  // not for the tractor with the leveller.
  const float besideX = kFieldEastEdge + 1.8f;
  // At x 15.3 this stop must be recorded, unlike the two at x 14 below, which are half a metre
  // from the field's edge.
  Put({besideX, 0, 50.0f}, 0.0f);
  // Half over the cells: never a point.
  Put({kFieldEastEdge + 0.5f, 0, 40.0f}, 0.0f);
  Put({kFieldEastEdge + 0.5f, 0, 47.0f}, 0.0f);
  EXPECT_TRUE(OnTrail(besideX, 50.0f));
  EXPECT_FALSE(OnTrail(kFieldEastEdge + 0.5f, 40.0f)) << "in the field gate";
  EXPECT_FALSE(OnTrail(kFieldEastEdge + 0.5f, 47.0f)) << "over the cells";
  LevelScript* script = LevelScript::instance.Get();
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->CropsCounter, 0) << "the tractor alone works nothing";

  MachineState* machines = MachineState::instance.Get();
  ASSERT_NE(machines, nullptr);
  // The same pose is asked about twice, at the tractor's resting height, so that only the coupled
  // machine differs between the two answers.
  const VehicleRecovery::Pose beside{{besideX, tractor->transform.position().y, 50.0f}, 0.0f};
  EXPECT_TRUE(reset->SafeAt(beside));
  machines->MachineToConnect = "Plaining";
  machines->ConnectMachine();
  EXPECT_FALSE(reset->SafeAt(beside)) << "the leveller is wider than the tractor";
  Put({kFieldEastEdge + 6.0f, 0, 47.0f}, 0.0f, 180.0f);
  ASSERT_LT(tractor->transform.up().y, -0.5f);
  // Counted with the leveller already coupled and the tractor lying still, so a later difference
  // comes from the reset. The field has 6 x 6 = 36 cells, hence the floor of 30.
  const int cells = ShownCells();
  ASSERT_EQ(script->CropsCounter, 0);
  ASSERT_GT(cells, 30);

  PressR();
  ASSERT_TRUE(reset->recovery()->pending());
  EXPECT_NEAR(reset->recovery()->target().position.x, kRoadX, 0.1f)
      << "the point beside the field is too close for the leveller behind";
  // The countdown takes one second; the other two give a landing in a cell or in the gate time to
  // set its trigger off.
  Run(3.0f);
  EXPECT_GT(tractor->transform.up().y, 0.99f);
  EXPECT_EQ(script->CropsCounter, 0) << "no cell worked";
  EXPECT_EQ(ShownCells(), cells);
  EXPECT_FALSE(gm->BoolFieldIntroInstruction) << "and the gate set nothing off";
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(gm->Vehicle_Canvas->activeInHierarchy());
}

}  // namespace
