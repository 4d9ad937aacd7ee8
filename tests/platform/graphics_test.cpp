/*
 * Steps a World by hand and checks what animators and particle emitters have done after a known
 * amount of game time, and what cameras and renderers report about their objects. The animator and
 * particle tests share a pattern: a fixture builds the scene, the test sets a parameter or a
 * setting, Run ticks a number of frames, and the result is read from transforms, particle counts
 * or a counter of end events. Both pause by setting the world's timeScale to 0, which must freeze
 * them although ticks go on. The clip sampling, camera and bounds tests run no frames and ask for
 * their answers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/graphics/animation_clip.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_emitter.h"

using namespace furrow;

namespace {

// Ten of these frames play a one-second clip, so frame counts in the animator tests read as tenths
// of a clip.
constexpr float kFrame = 0.1f;

// Makes a clip that moves in a straight line from the origin to toX. Rotation and scale are
// switched off because the keys give only positions. With toX = 0 it is a resting clip that holds
// the object at the origin.
AnimationClip Slide(std::string name, float toX, float seconds, bool loop = false) {
  AnimationClip c(std::move(name), loop);
  c.animateRotation = c.animateScale = false;
  c.AddKey({0.0f, {0, 0, 0}}).AddKey({seconds, {toX, 0, 0}});
  return c;
}

// The start button's animator: rests, and slides away once "GoLeft" is set.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = world.CreateObject("StartBtn");
    animator = button->AddComponent<Animator>();
    animator->AddClip(Slide("Idle", 0, 1, true));
    AnimationClip& left = animator->AddClip(Slide("GoLeft", -100, 1));
    left.onEnd = [this] { ++ends; };
    // Both clips have to be added before this, since AddTransition returns false for a clip name
    // it does not know.
    ASSERT_TRUE(animator->AddTransition("GoLeft", true, "GoLeft"));
    animator->OnEnable();  // added before its clips, so start it over as an enable would
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  float x() const { return button->transform.localPosition().x; }

  World world;
  GameObject* button = nullptr;
  Animator* animator = nullptr;
  int ends = 0;
};

// Follows one whole slide: rest, halfway, end, and well past the end.
TEST_F(AnimatorTest, BoolSwitchesClipAndEndEventFiresOnce) {
  Run(3);
  EXPECT_EQ(animator->currentClip(), "Idle");
  EXPECT_EQ(x(), 0.0f);
  animator->SetBool("GoLeft", true);
  EXPECT_TRUE(animator->GetBool("GoLeft"));
  // SetBool only stores the value and the switch comes with a tick. That same tick already plays
  // the new clip, so 5 frames of 0.1 s cover half of the slide to -100 and x is -50.
  Run(5);
  EXPECT_EQ(animator->currentClip(), "GoLeft");
  EXPECT_NEAR(x(), -50.0f, 1e-3f);
  EXPECT_EQ(ends, 0);
  Run(5);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(x(), -100.0f, 1e-3f);
  Run(10);
  EXPECT_EQ(ends, 1) << "a finished clip holds its pose and does not fire again";
  EXPECT_NEAR(x(), -100.0f, 1e-3f);
  EXPECT_EQ(animator->currentClip(), "GoLeft") << "the bool still holds, the clip does not restart";
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
  animator->SetBool("GoLeft", true);
  Run(5);
  const float before = x();
  world.time().timeScale = 0.0f;
  // Unpaused, these 50 frames would be five seconds, far more than the half second the slide has
  // left.
  Run(50);
  EXPECT_EQ(x(), before);
  EXPECT_EQ(ends, 0) << "the end event waits for game time";
  world.time().timeScale = 1.0f;
  // Five frames are left of the slide. The sixth keeps rounding in the summed frame times from
  // holding back the end.
  Run(6);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorTest, ZeroLengthClipWaitsForGameTime) {
  AnimationClip& snap = animator->AddClip(AnimationClip("Snap"));
  // A single key at time 0 gives the clip no length. The first tick with moving time must
  // therefore switch to it, apply its pose and fire its end all at once, while paused ticks must
  // not even leave Idle.
  snap.AddKey({0.0f, {-100, 0, 0}});
  snap.onEnd = [this] { ++ends; };
  animator->AddTransition("Snap", true, "Snap");
  animator->SetBool("Snap", true);
  world.time().timeScale = 0.0f;
  Run(5);
  EXPECT_EQ(ends, 0) << "even a clip with nothing to play ends only when game time moves";
  EXPECT_EQ(animator->currentClip(), "Idle");
  world.time().timeScale = 1.0f;
  Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(x(), -100.0f);
}

TEST_F(AnimatorTest, ReenablingStartsOverFromTheDefault) {
  animator->SetBool("GoLeft", true);
  Run(12);
  ASSERT_EQ(ends, 1);
  button->SetActive(false);
  // No tick runs between this and the checks below, so enabling itself must reset the clip, the
  // bool and the pose.
  button->SetActive(true);
  EXPECT_EQ(animator->currentClip(), "Idle");
  EXPECT_FALSE(animator->GetBool("GoLeft")) << "parameters go back to their defaults";
  EXPECT_EQ(x(), 0.0f);
  animator->SetBool("GoLeft", true);
  Run(12);
  EXPECT_EQ(ends, 2) << "a replayed clip fires its end again";
}

TEST_F(AnimatorTest, EndEventMayHideItsOwnObject) {
  // Replaces the fixture's handler, so it has to count for itself. It switches off the object
  // while that object's animator is still in its update, and the frames left in Run(15) show that
  // nothing fires again.
  animator->FindClip("GoLeft")->onEnd = [this] {
    ++ends;
    button->SetActive(false);
  };
  animator->SetBool("GoLeft", true);
  Run(15);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(AnimatorTest, TransitionsCanStartFromOneClipOnly) {
  animator->AddClip(Slide("Back", 0, 1));
  // The fourth argument limits the transition to one source clip. Without it, as in SetUp, a
  // transition can start from Idle without naming it.
  ASSERT_TRUE(animator->AddTransition("Home", true, "Back", "GoLeft"));
  animator->SetBool("Home", true);
  Run(2);
  EXPECT_EQ(animator->currentClip(), "Idle") << "no transition to Back from Idle";
  animator->SetBool("GoLeft", true);
  Run(1);
  EXPECT_EQ(animator->currentClip(), "GoLeft");
  // Until now both bools were set and the clip stayed on GoLeft for that tick. With this one
  // cleared, only Home still applies and leads on to Back.
  animator->SetBool("GoLeft", false);
  Run(1);
  EXPECT_EQ(animator->currentClip(), "Back");
  // An unknown clip is refused both as the target and as the source, and a bool nobody declared
  // reads as false.
  EXPECT_FALSE(animator->AddTransition("X", true, "Nowhere"));
  EXPECT_FALSE(animator->AddTransition("X", true, "Idle", "Nowhere"));
  EXPECT_FALSE(animator->GetBool("Undeclared"));
}

TEST(AnimationClipSample, BlendsBetweenKeysAndClampsOutside) {
  AnimationClip c("walk");
  c.AddKey({1.0f, {10, 0, 0}, {0, 360, 0}, {2, 2, 2}});  // added out of order on purpose
  c.AddKey({0.0f, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
  c.AddKey({3.0f, {30, 0, 0}, {0, 360, 0}, {2, 2, 2}});
  EXPECT_EQ(c.length(), 3.0f);
  // Times before the first key or after the last take that key's pose. At 0.25, a quarter of the
  // way from the key at 0 to the key at 1, x is 2.5, the yaw 90 and the scale 1.25. At 2, halfway
  // between the keys at 1 and 3, x is 20.
  struct Case {
    float t, x, yaw, scale;
  } cases[] = {{-1, 0, 0, 1}, {0, 0, 0, 1}, {0.25f, 2.5f, 90, 1.25f}, {1, 10, 360, 2},
               {2, 20, 360, 2}, {3, 30, 360, 2}, {9, 30, 360, 2}};
  // Sample takes this by pointer and it is carried from call to call. After the case at time 9 the
  // last check goes back to 0.5, so the hint may speed up the search but must not decide the
  // result.
  size_t hint = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    AnimationPose p = c.Sample(k.t, &hint);
    EXPECT_NEAR(p.position.x, k.x, 1e-4f);
    EXPECT_NEAR(p.rotation.y, k.yaw, 1e-3f) << "angles blend per angle, so a key can spin a full turn";
    EXPECT_NEAR(p.scale.x, k.scale, 1e-4f);
  }
  EXPECT_NEAR(c.Sample(0.5f, &hint).position.x, 5.0f, 1e-4f) << "a stale hint from later keys still samples right";
}

class ParticleTest : public ::testing::Test {
 protected:
  // Sets the pool size and rate between BeginBuild and EndBuild, so that both are in place when
  // the build closes and the emitter goes to work.
  ParticleEmitter* Emitter(int maxParticles, float rate) {
    world.BeginBuild();
    auto* e = world.CreateObject("dust")->AddComponent<ParticleEmitter>();
    e->maxParticles = maxParticles;
    e->emissionRate = rate;
    world.EndBuild();
    return e;
  }
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
  }
  World world;
};

TEST_F(ParticleTest, PoolBoundsEmissionWithoutReallocating) {
  // At 60 frames a second this rate asks for about 166 particles a frame, so the pool of 50 is
  // full after the first one.
  ParticleEmitter* e = Emitter(50, 10000);
  Run(1);
  // Compares the address of the storage, which would change if the vector had to grow.
  const ParticleEmitter::Particle* pool = e->particles().data();
  Run(10);
  EXPECT_EQ(e->particleCount(), 50u) << "emission past the pool is dropped";
  EXPECT_EQ(e->particles().data(), pool) << "the pool stays where it was";
  e->Emit(20);
  EXPECT_EQ(e->particleCount(), 50u);
}

TEST_F(ParticleTest, RateLifetimeAndTimeScale) {
  ParticleEmitter* e = Emitter(1000, 30);
  // Longer than the whole test plays, so none of the first 30 particles can die of age and disturb
  // the counts.
  e->startLifetime = 10.0f;
  Run(60);
  EXPECT_EQ(e->particleCount(), 30u) << "30 per second for one second";
  world.time().timeScale = 0.0f;
  Run(60);
  EXPECT_EQ(e->particleCount(), 30u) << "nothing emitted while the game is paused";
  world.time().timeScale = 1.0f;
  e->Stop();
  EXPECT_FALSE(e->isPlaying());
  // A particle keeps the lifetime it was emitted with. Only the five emitted next get 0.5 s and
  // are gone after 40 frames, about 0.67 s, while the earlier 30 keep their 10 s.
  e->startLifetime = 0.5f;
  e->Emit(5);
  Run(40);
  EXPECT_EQ(e->particleCount(), 30u) << "the short-lived ones are gone, the rest live on";
  e->emissionRate = 0.0f;
  e->Play();
  Run(30);
  EXPECT_EQ(e->particleCount(), 30u) << "rate 0 emits nothing";
}

TEST_F(ParticleTest, ParticlesLeaveAlongForward) {
  // Rate 0 leaves the single Emit below as the only source. With no spread and speed 2, 30 frames
  // or half a second carry the particle 1 unit up, from y = 2 to y = 3.
  ParticleEmitter* e = Emitter(10, 0);
  e->spreadAngle = 0.0f;
  e->startSpeed = 2.0f;
  e->gameObject()->transform.SetPosition({1, 2, 3});
  e->gameObject()->transform.SetRotation(Quat::Euler(-90, 0, 0));  // forward turned to world up
  e->Emit(1);
  Run(30);
  ASSERT_EQ(e->particleCount(), 1u);
  Vec3 p = e->particles()[0].position;
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f);
}

TEST(CameraActive, HighestDepthAmongEnabled) {
  World world;
  auto* a = world.CreateObject("a")->AddComponent<Camera>();
  auto* b = world.CreateObject("b")->AddComponent<Camera>();
  auto* c = world.CreateObject("c")->AddComponent<Camera>();
  a->depth = 1;
  b->depth = 5;
  c->depth = 5;
  EXPECT_EQ(Camera::Active(world), b) << "a tie goes to the one enabled first";
  // The cameras drop out in three different ways: a hidden object, a disabled component and a
  // destroyed object. When none is left the answer is null.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Active(world), c);
  c->SetEnabled(false);
  EXPECT_EQ(Camera::Active(world), a);
  world.DestroyImmediate(a->gameObject());
  EXPECT_EQ(Camera::Active(world), nullptr);
}

TEST(MeshRendererBounds, FollowTheObjectsPose) {
  World world;
  GameObject* o = world.CreateObject("body");
  auto* r = o->AddComponent<MeshRenderer>("tractor_body");
  r->localBoundsCenter = {0, 1, 0};
  r->localBoundsSize = {2, 2, 4};
  o->transform.SetPosition({10, 0, 0});
  o->transform.SetRotation(Quat::Euler(0, 90, 0));
  o->transform.SetLocalScale({2, 2, 2});
  // The local centre (0, 1, 0) doubles to y = 2 and moves to x = 10. The size (2, 2, 4) doubles to
  // (4, 4, 8), giving half sizes (2, 2, 4), and the quarter turn about y swaps x and z to (4, 2,
  // 2).
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  EXPECT_NEAR(b.extents.x, 4, 1e-4f) << "turned a quarter: length lies along x";
  EXPECT_NEAR(b.extents.y, 2, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2, 1e-4f);
  EXPECT_TRUE(r->isVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
}

}  // namespace
