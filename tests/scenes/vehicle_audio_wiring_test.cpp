// The vehicles as the game builds them are heard: each tractor of the catalogue and the drone
// levels' SUV carry the vehicle mixer, their engine loop is routed into the game mixer's "Driving"
// group, plays once the engine button starts the engine, rises in pitch with the throttle, and
// falls silent (muted, still playing) when the engine is switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/audio_mixer_for_vehicle.h"
#include "level/gameplay_manager.h"
#include "vocabulary/save_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "scenes/gameplay_scene.h"
#include "scenes/tractor_builder.h"
#include "scenes/tractor_catalog.h"

using namespace furrow;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A world with the game's systems and its mixer, made as the game makes them once per run.
class VehicleAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    AudioMixer& mixer = audio.AddMixer(TractorBuilder::kMixerName);
    driving = mixer.AddGroup(AudioMixerForVehicle::kGroupPath);
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }
  static std::vector<TractorData> Catalogue() { return TractorCatalog::Load(FURROW_DATA_DIR "/tractors.json"); }
  static AudioSource* EngineSource(GameObject* vehicle) {
    GameObject* o = vehicle ? vehicle->FindChild("EngineSound") : nullptr;
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }
  // The vehicle's mixer has collected its engine source and routed it into "Driving".
  void ExpectWired(GameObject* vehicle, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_NE(vehicle, nullptr);
    auto* mixer = vehicle->GetComponent<AudioMixerForVehicle>();
    ASSERT_NE(mixer, nullptr) << "the vehicle mixer sits on the body";
    EXPECT_EQ(AudioMixerForVehicle::instance.Get(), mixer);
    EXPECT_NE(mixer->Mixer.Get(), nullptr) << "given the game's mixer";
    AudioSource* engine = EngineSource(vehicle);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->gameObject()->GetComponent<EngineSound>(), nullptr);
    bool collected = false;
    for (const Ref<AudioSource>& s : mixer->audioSource) collected = collected || s.Get() == engine;
    EXPECT_TRUE(collected) << "the engine's source is among the vehicle's sources";
    EXPECT_EQ(engine->outputAudioMixerGroup.Get(), driving);
    EXPECT_FALSE(engine->isPlaying()) << "silent until the engine starts";
  }

  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
  AudioMixerGroup* driving = nullptr;
};

TEST_F(VehicleAudioTest, EveryCatalogueTractorRoutesItsEngineIntoDriving) {
  const std::vector<TractorData> tractors = Catalogue();
  const std::vector<Prefab> prefabs = TractorBuilder::Prefabs(tractors);
  ASSERT_FALSE(prefabs.empty());
  for (size_t i = 0; i < prefabs.size(); ++i) {
    GameObject* t = prefabs[i].Instantiate(world, {12.0f * static_cast<float>(i), 0, 0});
    Run(0.25f);  // past the mixer's 0.2 s
    ExpectWired(t, tractors[i].name);
  }
}

// The level's own vehicle, in the Gameplay scene as the game builds it: a tractor level and a
// drone level (its SUV).
TEST_F(VehicleAudioTest, TheLevelsVehicleIsWiredInTheGameplayScene) {
  struct Case {
    int level;
    const char* vehicle;
  };
  for (const Case c : {Case{0, "Tractor"}, Case{5, "SUV"}}) {
    SCOPED_TRACE(c.vehicle);
    store.SetInt(keys::SELECTEDLEVEL, c.level);
    auto* scenes = world.GetSystem<SceneManager>();
    if (!scenes) {
      scenes = &world.AddSystem<SceneManager>(world);
      scenes->RegisterScene(GameplayScene::kName, GameplayScene::Steps());
    }
    ASSERT_TRUE(scenes->StartAt(GameplayScene::kName));
    Run(0.4f);
    ASSERT_TRUE(GameplayManager::instance);
    GameObject* vehicle = GameplayManager::instance->CurrentTractor.Get();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->name, c.vehicle);
    ExpectWired(vehicle, c.vehicle);
  }
}

// A catalogue tractor on open ground with the driving dashboard and its engine button.
class VehicleAudioDrivingTest : public VehicleAudioTest {
 protected:
  void SetUp() override {
    VehicleAudioTest::SetUp();
    world.CreateObject("Ground")->AddComponent<GroundCollider>();
    GameObject* dash = world.CreateObject("Dashboard");
    engineButton = world.CreateObject(VehicleDashboard::kEngineStartOperation, dash)->AddComponent<Button>();
    dash->AddComponent<VehicleDashboard>();
    tractor = TractorBuilder::Prefabs(Catalogue()).front().Instantiate(world);
    controller = tractor->GetComponent<VehicleController>();
    engine = EngineSource(tractor);
    VehicleControlSettings::Of(world).SetActiveVehicle(controller);
    Run(0.5f);  // settle on the wheels; the mixer has collected the sources
  }

  GameObject* tractor = nullptr;
  VehicleController* controller = nullptr;
  AudioSource* engine = nullptr;
  Button* engineButton = nullptr;
};

TEST_F(VehicleAudioDrivingTest, EngineButtonStartsTheLoopAndThrottleRaisesItsPitch) {
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->outputAudioMixerGroup.Get(), driving);
  ASSERT_TRUE(engineButton->Click());
  ASSERT_TRUE(controller->isEngineOn());
  Run(0.5f);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_FALSE(engine->mute);
  EXPECT_TRUE(engine->loop);
  const float idle = engine->pitch;

  controller->throttle = 1.0f;
  Run(2.0f);
  EXPECT_GT(controller->speed(), 3.0f) << "the tractor drives off";
  EXPECT_GT(engine->pitch, idle + 0.1f) << "the engine note rises with the throttle";
  EXPECT_EQ(engine->outputAudioMixerGroup.Get(), driving) << "still routed while driving";
}

TEST_F(VehicleAudioDrivingTest, EngineOffMutesAndTheNextStartUnmutes) {
  ASSERT_NE(engine, nullptr);
  engineButton->Click();
  Run(0.3f);
  ASSERT_TRUE(engine->isPlaying());

  const float volume = engine->volume;
  engineButton->Click();  // engine off
  ASSERT_FALSE(controller->isEngineOn());
  EXPECT_TRUE(engine->mute);
  Run(0.3f);
  EXPECT_TRUE(engine->isPlaying()) << "muted, still playing, so a restart resumes it";
  EXPECT_FLOAT_EQ(engine->volume, volume) << "muting leaves the volume alone";
  const float played = engine->time();

  engineButton->Click();  // on again
  EXPECT_FALSE(engine->mute) << "unmuted as the engine starts";
  Run(0.3f);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_NE(engine->time(), played) << "the loop carries on";
}

}  // namespace
