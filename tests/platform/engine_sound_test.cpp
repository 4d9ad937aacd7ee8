// The engine's voice on a real vehicle: the loop starts with the engine, its pitch follows the
// engine speed, its volume the driving pedal, and stopping the engine leaves the loop to be muted
// by the vehicle's mixer rather than cutting it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/gearbox.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace furrow;

namespace {

// Run divides its seconds by this step, so Run(0.5f) is 25 ticks and Run(1.0f) is 50.
constexpr float kStep = 0.02f;

// Needs no world, since PitchFor and VolumeFor can be called on a bare EngineSound.
TEST(EngineSoundCurve, PitchFollowsEngineSpeedAndVolumeThePedal) {
  EngineSound s;  // defaults: pitch 0.8..1.9, volume 0.35..0.8
  struct Case {
    float in, pitch, volume;
  };
  // One input column feeds both curves, once as engine speed and once as pedal. In the third row
  // the idle speed leaves the pitch at its lowest, while the same number read as a pedal must give
  // 0.35 + 0.15 * 0.45 = 0.4175.
  const Case cases[] = {
      {-1.0f, s.idlePitch, s.idleVolume},                // out of range below: clamped
      {0.0f, s.idlePitch, s.idleVolume},                 // engine stopped
      {Gearbox::kIdleRpm, s.idlePitch, s.idleVolume + 0.15f * (s.maxVolume - s.idleVolume)},
      {1.0f, s.maxPitch, s.maxVolume},
      {2.0f, s.maxPitch, s.maxVolume},                   // out of range above: clamped
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(s.PitchFor(c.in), c.pitch) << "rpm " << c.in;
    EXPECT_FLOAT_EQ(s.VolumeFor(c.in), c.volume) << "pedal " << c.in;
  }
  // The pitch ramp begins at the idle speed, not at zero, so its middle lies halfway between
  // kIdleRpm and 1. There the defaults give (0.8 + 1.9) / 2 = 1.35.
  const float half = (1.0f + Gearbox::kIdleRpm) * 0.5f;
  EXPECT_FLOAT_EQ(s.PitchFor(half), (s.idlePitch + s.maxPitch) * 0.5f) << "linear between idle and top";
}

class EngineSoundTest : public ::testing::Test {
 protected:
  // Builds a drivable vehicle with its voice on a child object. EngineSound goes on last, when the
  // AudioSource beside it and the VehicleController above it already exist for it to find.
  void SetUp() override {
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>();
    world.CreateObject("Ground")->AddComponent<GroundCollider>();
    GameObject* body = world.CreateObject("Vehicle");
    body->transform.SetPosition({0, 0.9f, 0});
    body->AddComponent<Rigidbody>()->mass = 1500.0f;
    body->AddComponent<BoxCollider>()->size = {1.8f, 0.8f, 3.6f};
    vehicle = body->AddComponent<VehicleController>();
    // The comparisons give the front pair, at z = 1.3, the flags true, true, false and the rear
    // pair false, true, true.
    for (float z : {1.3f, -1.3f})
      for (float x : {-0.85f, 0.85f}) vehicle->AddWheel({x, -0.2f, z}, 0.45f, z > 0, true, z < 0);
    GameObject* voice = world.CreateObject("EngineSound", body);
    source = voice->AddComponent<AudioSource>();
    // Long enough that the playback position never wraps within a test.
    source->clip = std::make_shared<AudioClip>("engine", std::vector<float>(22050 * 10, 0.1f), 22050);
    // With this off, any playback seen in the tests was started by the engine and not by the
    // source waking up.
    source->playOnAwake = false;
    sound = voice->AddComponent<EngineSound>();
    Run(0.5f);  // settle on the suspension
  }

  // Rounds the quotient before counting, because 0.02 has no exact float form and plain truncation
  // could lose a tick when the result lands just under a whole number.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }

  World world;
  // These three point at components of objects created in `world` and are filled in by SetUp, so
  // they must not be used after their object is destroyed.
  VehicleController* vehicle = nullptr;
  AudioSource* source = nullptr;
  EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, LoopStartsWithTheEngineAndRisesWithTheThrottle) {
  EXPECT_EQ(sound->vehicle.Get(), vehicle) << "found above its object";
  EXPECT_EQ(sound->source.Get(), source) << "found on its object";
  EXPECT_FALSE(source->isPlaying()) << "silent before the engine starts";

  vehicle->StartEngine();
  Run(1.0f);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_NEAR(source->pitch, sound->idlePitch, 0.02f) << "idling";
  EXPECT_NEAR(source->volume, sound->idleVolume, 0.02f);
  // Kept as the baseline, so that the later checks measure the rise from what was really heard at
  // idle.
  const float idlePitch = source->pitch, idleVolume = source->volume;

  vehicle->throttle = 1.0f;
  Run(0.5f);
  const float early = source->pitch;
  EXPECT_GT(early, idlePitch + 0.1f);
  EXPECT_NEAR(source->volume, sound->maxVolume, 0.02f) << "pedal down";
  Run(2.0f);
  EXPECT_GT(vehicle->speed(), 5.0f);
  EXPECT_LE(source->pitch, sound->maxPitch + 1e-4f);
  EXPECT_GT(source->pitch, idlePitch + 0.1f) << "still above idle while pulling";

  vehicle->throttle = 0.0f;
  // The throttle is released, so once the vehicle reverses only the brake pedal can be raising the
  // volume. This shows that the volume follows whichever pedal drives, not the throttle field
  // alone.
  vehicle->brake = 1.0f;  // brakes, then backs up on the brake pedal
  Run(4.0f);
  ASSERT_TRUE(vehicle->isReversing());
  EXPECT_GT(source->volume, idleVolume + 0.2f) << "the back pedal drives now";
}

TEST_F(EngineSoundTest, StoppingTheEngineLeavesTheLoopForTheMixerToMute) {
  vehicle->StartEngine();
  vehicle->throttle = 1.0f;
  Run(1.0f);
  // Taken just before the stop. The throttle stays at 1 afterwards, so an EngineSound that went on
  // updating would be likely to move the pitch away from this value.
  const float pitch = source->pitch;
  const float played = source->time();
  vehicle->StopEngine();
  Run(0.5f);
  EXPECT_TRUE(source->isPlaying()) << "muting, not stopping, silences a parked vehicle";
  EXPECT_GT(source->time(), played) << "keeps its place in the loop";
  EXPECT_FLOAT_EQ(source->pitch, pitch) << "a stopped engine does not drive the sound";
}

TEST_F(EngineSoundTest, ShownAgainWithTheEngineRunningTheLoopComesBack) {
  vehicle->StartEngine();
  Run(0.2f);
  ASSERT_TRUE(source->isPlaying());
  GameObject* body = vehicle->gameObject();
  // Hiding the vehicle's body also silences the voice, which is its child. StartEngine is not
  // called again after the body is shown, so the loop has to come back from the engine's running
  // state alone.
  body->SetActive(false);
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
  body->SetActive(true);
  Run(0.2f);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
