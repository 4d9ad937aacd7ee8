// The flying drone of a drone level as the game builds it: launched from the pad it holds its
// hover height, answers its four on-screen hold buttons, brakes itself to rest and sprays cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "drone/hover_control.h"
#include "drone/hover_engine.h"
#include "drone/hover_orientation.h"
#include "drone/movement_engine.h"
#include "farming/suv_script.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "vocabulary/save_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "scenes/gameplay_scene.h"

using namespace furrow;

namespace {

// Starts the gameplay scene with level 5 stored as the selected level and drives it by world
// ticks, so the drone under test comes from the scene's own steps. SetUp fills the store, starts
// the scene, and then Launch fires the launch pad's trigger handlers to bring out the drone. The
// tests let it climb for a few seconds, press its on-screen buttons through Hold, and read pose,
// speed and control flags between runs. Time passes in steps of kStep, one sixtieth of a second.
constexpr float kStep = 1.0f / 60.0f;

class DroneLevelTest : public ::testing::Test {
 protected:
  // The store is attached and the level number written before StartAt, so the scene can read them
  // as it builds. The short run gives it six ticks before Launch looks up the tractor and the pad.
  // A failed ASSERT in here makes gtest skip the test body, so the tests use the drone without
  // checking it again.
  void SetUp() override {
    world.SetStore(&store);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>();
    scenes = &world.AddSystem<SceneManager>(world);
    store.SetInt(keys::SELECTEDLEVEL, 5);
    scenes->RegisterScene(GameplayScene::kName, GameplayScene::Steps());
    ASSERT_TRUE(scenes->StartAt(GameplayScene::kName));
    Run(0.1f);
    Launch();
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole number of ticks, since float division may land just
    // under it: 0.5 s gives 30 ticks, and Run(kStep) gives exactly one.
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Tick(kStep);
  }
  // The SUV rolls onto the launch pad.
  void Launch() {
    GameObject* suv = GameplayManager::instance->CurrentTractor.Get();
    ASSERT_NE(suv, nullptr);
    GameObject* pad = LevelScript::instance->ConnectorTrigger.Get();
    pad->SetActive(true);
    // The pad's behaviours get the SUV's collider by a direct call, so the launch does not depend
    // on driving there. Components that are not Behaviours are passed over.
    for (auto& c : pad->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnTriggerEnter(*suv->GetComponent<BoxCollider>());
    drone = SUVScript::instance->FlyingDrone.Get();
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(drone->activeInHierarchy());
    body = drone->GetComponent<Rigidbody>();
  }
  // Presses the button and leaves it down; the caller ends the hold with PointerUp on the returned
  // pointer. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value, so a missing button comes back as null.
  Button* Hold(const char* name) {
    Button* b = Button::Find(world, name);
    EXPECT_NE(b, nullptr) << name;
    if (b) {
      EXPECT_TRUE(b->PointerDown()) << name;
    }
    return b;
  }
  // Degrees from world +z towards +x, between -180 and 180. The value jumps at the ends of that
  // range, so compare headings through DeltaAngle, not by subtraction.
  float Heading() const {
    const Vec3 f = drone->transform.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  // Vertical velocity is left out, so bobbing on the hover engines does not count as speed.
  float Speed() const { return Vec3{body->velocity().x, 0, body->velocity().z}.Length(); }

  // Declared before the world and so destroyed after it, because the world is given a pointer to
  // it.
  MemoryStore store;
  World world;
  SceneManager* scenes = nullptr;
  GameObject* drone = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(DroneLevelTest, LiftsOffAndHoldsItsHeightLevel) {
  Run(4.0f);
  const float y = drone->transform.position().y;
  EXPECT_GT(y, 1.0f);
  EXPECT_LT(y, 2.5f) << "the engines keep it within their reach";
  Run(2.0f);
  EXPECT_NEAR(drone->transform.position().y, y, 0.05f) << "settled";
  EXPECT_GT(drone->transform.up().y, 0.999f) << "level";
  EXPECT_LT(Speed(), 0.3f) << "the automatic brake holds it near rest";
  EXPECT_EQ(HoverControl::instance.Get(), drone->GetComponent<HoverControl>());
}

TEST_F(DroneLevelTest, RaceButtonFliesForwardAndLettingGoBrakesToRest) {
  Run(3.0f);
  const Vec3 start = drone->transform.position();
  Button* race = Hold("DroneRaceBtn");
  EXPECT_TRUE(HoverControl::instance->RacePressed);
  Run(2.0f);
  EXPECT_EQ(drone->GetComponent<MovementEngine>()->Thrust, 1.0f);
  // The projection on the nose direction counts distance flown forward; sideways drift adds
  // nothing.
  EXPECT_GT(Dot(drone->transform.position() - start, drone->transform.forward()), 5.0f);
  EXPECT_LE(Speed(), drone->GetComponent<MovementEngine>()->MaxSpeed + 0.5f);
  race->PointerUp();
  EXPECT_FALSE(HoverControl::instance->RacePressed);
  Run(3.0f);
  EXPECT_LT(Speed(), 0.5f);
  EXPECT_GT(drone->transform.position().y, 1.0f) << "still hovering";
}

TEST_F(DroneLevelTest, TurnButtonsTurnAndBankTheDrone) {
  Run(3.0f);
  const float before = Heading();
  Button* right = Hold("DroneRightBtn");
  Run(0.5f);
  EXPECT_LT(drone->transform.right().y, 0.0f) << "banked right side down";
  Run(0.5f);
  const float turned = angles::DeltaAngle(before, Heading());
  EXPECT_GT(turned, 10.0f) << "turned right";
  right->PointerUp();
  EXPECT_FALSE(HoverControl::instance->RightPressed);
  Run(1.0f);
  const float settled = Heading();
  Run(1.0f);
  EXPECT_NEAR(angles::DeltaAngle(settled, Heading()), 0.0f, 1.0f) << "yaw braking stops the turn";

  Button* left = Hold("DroneLeftBtn");
  Hold("DroneRightBtn");
  Run(1.0f);
  // Measured from the heading at rest before either button went down; a negative difference is a
  // turn to the left.
  EXPECT_LT(angles::DeltaAngle(settled, Heading()), -10.0f) << "left wins over right";
  left->PointerUp();
  Button::Find(world, "DroneRightBtn")->PointerUp();
}

TEST_F(DroneLevelTest, SoundFollowsTheLift) {
  Run(3.0f);
  const AudioSource* hum = drone->GetComponent<AudioSource>();
  ASSERT_NE(hum, nullptr);
  float lift = 0;
  std::vector<HoverEngine*> engines;
  drone->GetComponentsInChildren(engines);
  for (HoverEngine* e : engines) lift = std::max(lift, e->Power());
  EXPECT_GT(lift, 0.0f);
  // No button is held, so lift alone sets the sound. A strongest engine at power 0.25 would give
  // volume 0.625 and pitch 0.675.
  EXPECT_NEAR(hum->volume, 0.5f + 0.5f * lift, 1e-3f);
  EXPECT_NEAR(hum->pitch, 0.5f + 0.7f * lift, 1e-3f);
}

TEST_F(DroneLevelTest, FlyingOverThePlantsSpraysThem) {
  Run(3.0f);
  const Slider* progress = GameplayManager::instance->CropsStatsSlider.Get();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->value(), 0.0f);
  // The field lies ahead and to the left of the pad: turn towards it and fly.
  Button* left = Hold("DroneLeftBtn");
  while (std::fabs(angles::DeltaAngle(Heading(), -40.0f)) > 8.0f && world.time().time < 20.0) Run(kStep);
  // The turn ends with the heading between -48 and -32 degrees, or when the world clock reaches 20
  // s, so a drone that fails to turn cannot hang the test.
  left->PointerUp();
  Button* race = Hold("DroneRaceBtn");
  Run(3.0f);
  race->PointerUp();
  Run(1.0f);
  EXPECT_GT(progress->value(), 0.0f) << "the sprayer passed over plants";
}

}  // namespace
