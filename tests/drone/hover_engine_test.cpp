// The lift of one hover engine: how it falls off with height, damps vertical speed, leans towards
// gravity, and what it leaves behind when the ray finds nothing.

#include <cmath>

#include "drone/hover_engine.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// The expected lifts are 4000 N scaled by ((2 - height) / 2)^2: a quarter at 1 m gives 1000 N, and
// 0.5625 at 0.5 m gives 2250 N.
struct LiftCase {
  const char* name;
  float height;    // of the engine over the ground
  float climb;     // body speed along world up
  float expected;  // lift, N
};

class HoverLiftTest : public DroneTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(HoverLiftTest, LiftFallsOffWithHeightAndDampsTheClimb) {
  const LiftCase& c = GetParam();
  Rigidbody* body = Body({0, c.height, 0});
  Settle(body);
  HoverEngine* engine = Engine(body, {0, 0, 0});
  body->SetVelocity({0, c.climb, 0});
  engine->FixedUpdate();
  const Vec3 f = Force(body);
  EXPECT_NEAR(f.y, c.expected, 0.5f);
  EXPECT_NEAR(f.x, 0.0f, 1e-3f);
  EXPECT_NEAR(f.z, 0.0f, 1e-3f);
  // The comparison is strict: an engine exactly at MaxHeight, as in the 2 m row, counts as having
  // no ground.
  const bool ground = c.height < engine->MaxHeight;
  EXPECT_EQ(engine->HasGround(), ground);
  if (ground) {
    // The range of 2 m and the exponent 2 are written out, so an engine set up otherwise needs
    // this formula and the table changed with it.
    EXPECT_NEAR(engine->Power(), std::pow((2.0f - c.height) / 2.0f, 2.0f), 1e-4f);
    EXPECT_NEAR(engine->Ground().distance, c.height, 1e-3f);
    EXPECT_NEAR(engine->Ground().normal.y, 1.0f, 1e-4f);
  }
}

// At 5 m/s the damping is worth 50 N, taken off when climbing and added when sinking. The last row
// sinks out of range to show that damping alone makes no lift.
INSTANTIATE_TEST_SUITE_P(
    Heights, HoverLiftTest,
    ::testing::Values(LiftCase{"OneMetreGivesAQuarter", 1.0f, 0.0f, 1000.0f},
                      LiftCase{"HalfAMetre", 0.5f, 0.0f, 2250.0f},
                      LiftCase{"ClimbingIsDamped", 1.0f, 5.0f, 1000.0f - 2.0f * 25.0f},
                      LiftCase{"SinkingIsPushedHarder", 1.0f, -5.0f, 1000.0f + 2.0f * 25.0f},
                      LiftCase{"AtMaxHeightNothing", 2.0f, 0.0f, 0.0f},
                      LiftCase{"AboveMaxHeightNothing", 3.0f, -5.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The first step has to find the ground, so that the second has a filled record to wipe.
TEST_F(DroneTest, AMissLeavesAnEmptyGroundRecordAndNoForce) {
  Rigidbody* body = Body({0, 1, 0});
  Settle(body);
  HoverEngine* engine = Engine(body, {0, 0, 0});
  engine->FixedUpdate();
  ASSERT_TRUE(engine->HasGround());
  body->transform().SetPosition({0, 5, 0});  // the engine's ray now ends in the air
  Clear(body);
  engine->FixedUpdate();
  EXPECT_FALSE(engine->HasGround());
  EXPECT_EQ(engine->Power(), 0.0f);
  const RaycastHit hit = engine->Ground();
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point.SqrLength(), 0.0f);
  EXPECT_EQ(hit.normal.SqrLength(), 0.0f);
  EXPECT_EQ(Force(body).SqrLength(), 0.0f);
}

// At 1 m the ground is well within range, so the mask alone explains the miss.
TEST_F(DroneTest, AMaskWithoutTheGroundSeesNoGround) {
  Rigidbody* body = Body({0, 1, 0});
  Settle(body);
  HoverEngine* engine = Engine(body, {0, 0, 0});
  engine->RaycastMask = LayerMask::kNothing;
  engine->FixedUpdate();
  EXPECT_FALSE(engine->HasGround());
  EXPECT_EQ(Force(body).SqrLength(), 0.0f);
}

// Up to 10 degrees of tilt are taken out of the ray's direction: 5 leaves 0, and 30 leaves 30 - 10
// = 20.
struct TiltCase {
  const char* name;
  float tilt;      // engine rolled this far, degrees
  float leanSeen;  // angle of the lift from the vertical
};

class HoverTiltTest : public DroneTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(HoverTiltTest, TheRayLeansTowardsGravityByAtMostTheDrift) {
  const TiltCase& c = GetParam();
  Rigidbody* body = Body({0, 1, 0});
  Settle(body);
  HoverEngine* engine = Engine(body, {0, 0, 0});
  engine->transform().SetLocalRotation(Quat::Euler(0, 0, c.tilt));
  engine->FixedUpdate();
  const Vec3 f = Force(body);
  ASSERT_GT(f.Length(), 0.0f);
  // Rounding can lift the ratio just over 1, where acos has no value, so it is capped. The angle
  // carries no sign: it tells how far the lift leans, not which way.
  const float lean = std::acos(std::fmin(1.0f, f.y / f.Length())) * kRad2Deg;
  EXPECT_NEAR(lean, c.leanSeen, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, HoverTiltTest,
                         ::testing::Values(TiltCase{"WithinTheDriftTheRayIsPlumb", 5.0f, 0.0f},
                                           TiltCase{"AtTheDrift", 10.0f, 0.0f},
                                           TiltCase{"BeyondTheDriftItKeepsTheRest", 30.0f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
