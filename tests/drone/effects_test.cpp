// The drone's feedback: engine sound from lift and throttle, rotors spun by the same, and dust
// under a lifting engine.

#include <cmath>

#include "drone/dust_particles.h"
#include "drone/hover_sound.h"
#include "drone/movement_engine.h"
#include "drone/turbine_rotation.h"
#include "drone_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/particle_emitter.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// Checks the sound, rotor and dust behaviours against engines whose power is known from their
// height over the ground. Drone builds the body, settles it, then adds engines and runs
// FixedUpdate once on them, which fixes their Power for the rest of the test. The tests set
// Thrust, link the behaviour under test and call its Update by hand, without ticking the world
// again. The expected powers fit (1 - height / 2) squared: 0.25 at 1 m, 0.0625 at 1.5 m and none
// from 2 m up.
class EffectsTest : public DroneTest {
 protected:
  /// A drone two metres up with engines at the given heights over the ground (those high above
  /// it see neither ground nor hull).
  void Drone(const std::vector<float>& heights) {
    body = Body({0, 2, 0});
    Settle(body);
    for (float h : heights) {
      // The body sits at y = 2, so subtracting 2 turns a height over the ground into a local
      // offset: 5 becomes +3 and 1 becomes -1.
      engines.push_back(Engine(body, {0, h - 2.0f, 0}));
      engines.back()->FixedUpdate();
    }
    // Drops the push the engines have just put on the body.
    Clear(body);
    movement = drone->AddComponent<MovementEngine>();
  }
  Rigidbody* body = nullptr;
  std::vector<HoverEngine*> engines;
  MovementEngine* movement = nullptr;
};

struct SoundCase {
  const char* name;
  std::vector<float> heights;
  float thrust, weight;
  float volume, pitch;
};

class SoundTest : public EffectsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, VolumeAndPitchFollowTheLoad) {
  const SoundCase& c = GetParam();
  Drone(c.heights);
  movement->Thrust = c.thrust;
  auto* source = drone->AddComponent<AudioSource>();
  auto* sound = drone->AddComponent<HoverSound>();
  sound->SoundSource = source;
  sound->MovementEngineWeight = c.weight;
  // Start gathers the engines, so it has to come after Drone has created them.
  sound->Start();
  sound->Update();
  EXPECT_NEAR(source->volume, c.volume, 1e-4f);
  EXPECT_NEAR(source->pitch, c.pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, SoundTest,
    ::testing::Values(SoundCase{"NoGroundNoThrottleSitsAtTheMinimum", {5.0f}, 0.0f, 0.0f, 0.5f, 0.5f},
                      SoundCase{"StrongestEngineSetsIt", {5.0f, 1.0f, 1.5f}, 0.0f, 0.0f, 0.625f, 0.675f},
                      SoundCase{"ThrottleIgnoredWithoutWeight", {1.0f}, 1.0f, 0.0f, 0.625f, 0.675f},
                      SoundCase{"FullThrottleAtFullWeight", {5.0f}, 1.0f, 1.0f, 1.0f, 1.2f},
                      SoundCase{"BrakingCountsAsThrottle", {5.0f}, -1.0f, 1.0f, 1.0f, 1.2f},
                      SoundCase{"HalfWeightBlends", {1.0f}, 0.5f, 0.5f, 0.6875f, 0.7625f},
                      SoundCase{"WeightAboveOneIsClamped", {1.0f}, 0.0f, 3.0f, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, SoundHearsOnlyTheEnginesThereWhenItStarted) {
  Drone({1.0f});
  auto* source = drone->AddComponent<AudioSource>();
  auto* sound = drone->AddComponent<HoverSound>();
  sound->SoundSource = source;
  sound->Start();
  HoverEngine* later = Engine(body, {0, -1.9f, 0});  // just over the ground: nearly full lift
  later->FixedUpdate();
  ASSERT_GT(later->Power(), 0.9f);
  // Switching the drone off and on does not make the sound gather its engines again.
  drone->SetActive(false);
  drone->SetActive(true);
  sound->Update();
  // This is the volume for the first engine's 0.25. Had the later engine been heard, its power of
  // about 0.9 would have raised it to about 0.95.
  EXPECT_NEAR(source->volume, 0.625f, 1e-4f);
}

// A null link leaves its source out of the load, so NothingSetTurnsAtMin stays at 100 rpm although
// Thrust is 1. LiftDrives has load 0.25, hence 250 rpm, which is 1500 degrees a second or 15
// degrees in 0.01 s.
struct RotorCase {
  const char* name;
  bool withEngine, withMove;
  float thrust;
  float dt;
  float degrees;
};

class RotorTest : public EffectsTest, public ::testing::WithParamInterface<RotorCase> {};

TEST_P(RotorTest, TurnsAboutItsOwnUpAxis) {
  const RotorCase& c = GetParam();
  Drone({1.0f});  // Power 0.25
  movement->Thrust = c.thrust;
  GameObject* rotor = world.CreateObject("Rotor", drone);
  auto* spin = rotor->AddComponent<TurbineRotation>();
  if (c.withEngine) spin->HoverEngine = engines[0];
  if (c.withMove) spin->MoveEngine = movement;
  spin->MinRPM = 100.0f;
  spin->MaxRPM = 700.0f;
  // Update is called outside a tick, so the frame time has to be set by hand.
  world.time().deltaTime = c.dt;
  spin->Update();
  const Vec3 f = rotor->transform.localRotation() * Vec3::Forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-5f) << "only about its own up axis";
  // The angle read back wraps at 180 degrees; the largest case turns 42, so it stays unambiguous.
  EXPECT_NEAR(std::atan2(f.x, f.z) * kRad2Deg, c.degrees, 1e-2f);
}

// rpm = lerp(100, 700, load), 6 degrees per second per rpm.
INSTANTIATE_TEST_SUITE_P(
    Loads, RotorTest,
    ::testing::Values(RotorCase{"NothingSetTurnsAtMin", false, false, 1.0f, 0.01f, 100 * 6 * 0.01f},
                      RotorCase{"LiftDrives", true, false, 0.0f, 0.01f, 250 * 6 * 0.01f},
                      RotorCase{"FullThrottleDrives", true, true, 1.0f, 0.01f, 700 * 6 * 0.01f},
                      RotorCase{"ReverseCountsToo", false, true, -0.5f, 0.01f, 400 * 6 * 0.01f},
                      RotorCase{"StandsStillWhilePaused", true, true, 1.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, FullLoadAt600RpmIs3600DegreesASecond) {
  Drone({3.0f});
  movement->Thrust = 1;
  GameObject* rotor = world.CreateObject("Rotor", drone);
  auto* spin = rotor->AddComponent<TurbineRotation>();
  spin->MoveEngine = movement;
  spin->MaxRPM = 600.0f;
  // 3600 degrees a second for 0.025 s is a quarter turn, which carries forward (+z) onto +x.
  world.time().deltaTime = 0.025f;  // 90 degrees
  spin->Update();
  const Vec3 f = rotor->transform.localRotation() * Vec3::Forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
}

struct DustCase {
  const char* name;
  float height;  // engine over the ground
  float rate;
  Vec3 at;       // where the emitter ends up
};

class DustTest : public EffectsTest, public ::testing::WithParamInterface<DustCase> {};

TEST_P(DustTest, EmitsByLiftAboveTheHitAlongItsNormal) {
  const DustCase& c = GetParam();
  // Replaces the fixture's usual drone with one away from the origin, so that following the hit
  // point in x and z differs from staying at zero.
  body = Body({2, 5, 3});
  Settle(body);
  HoverEngine* engine = Engine(body, {0, c.height - 5.0f, 0});
  engine->FixedUpdate();
  GameObject* fx = world.CreateObject("Dust", drone);
  auto* emitter = fx->AddComponent<ParticleEmitter>();
  auto* dust = fx->AddComponent<DustParticles>();
  dust->Particles = emitter;
  dust->Engine = engine;
  dust->Update();
  EXPECT_NEAR(emitter->emissionRate, c.rate, 1e-2f);
  const Vec3 p = fx->transform.position();
  EXPECT_NEAR(p.x, c.at.x, 1e-3f);
  EXPECT_NEAR(p.y, c.at.y, 1e-3f);
  EXPECT_NEAR(p.z, c.at.z, 1e-3f);
  // Without ground there is no normal to face along, so the direction is checked just for a hit.
  if (engine->HasGround()) {
    EXPECT_NEAR(fx->transform.forward().y, 1.0f, 1e-4f) << "faces away from the ground";
  }
}

// The rate is 250 times the power and the emitter sits 0.5 above the hit. The first height, about
// 0.586 m, is the power formula solved for exactly one half.
INSTANTIATE_TEST_SUITE_P(Heights, DustTest,
                         ::testing::Values(DustCase{"HalfPower", 2.0f - 2.0f * std::sqrt(0.5f), 125.0f, {2, 0.5f, 3}},
                                           DustCase{"QuarterPower", 1.0f, 62.5f, {2, 0.5f, 3}},
                                           DustCase{"NoGroundSitsAtTheOriginSilent", 3.0f, 0.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, DustWithoutItsEngineDoesNothing) {
  Drone({1.0f});
  GameObject* fx = world.CreateObject("Dust", drone);
  fx->transform.SetPosition({7, 7, 7});
  auto* emitter = fx->AddComponent<ParticleEmitter>();
  // An arbitrary rate, like the position of 7 above, so that any write by Update shows. A missing
  // engine leaves both alone, unlike an engine without ground, which sends the emitter to the
  // origin at rate zero.
  emitter->emissionRate = 33.0f;
  auto* dust = fx->AddComponent<DustParticles>();
  dust->Particles = emitter;
  dust->Update();
  EXPECT_EQ(emitter->emissionRate, 33.0f);
  EXPECT_NEAR(fx->transform.position().x, 7.0f, 1e-5f);
}

}  // namespace
