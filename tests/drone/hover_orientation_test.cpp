// Turning, yaw braking, banking into turns and levelling: the torques one physics step adds,
// read in the drone's own axes (x pitch, y yaw, z roll).

#include <cmath>

#include "drone/hover_orientation.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

class OrientationTest : public DroneTest {
 protected:
  /// A drone a metre over the ground, turned as given, with one grounded engine listed.
  HoverOrientation* Drone(const Quat& rotation, float turn) {
    body = Body({0, 1, 0});
    body->transform().SetRotation(rotation);
    Settle(body);
    engine = Engine(body, {0, 0, 0});
    auto* o = drone->AddComponent<HoverOrientation>();
    o->HoverEngines = {engine};
    o->Turn = turn;
    // The engine must run once before levelling can see its ground. That step also pushes the
    // body, so the forces are cleared to leave only what the test itself adds.
    engine->FixedUpdate();
    Clear(body);
    return o;
  }
  Rigidbody* body = nullptr;
  HoverEngine* engine = nullptr;
};

// With no command the torque is -1000 times the yaw rate; with one it is 2000 times the command
// and the rate plays no part. Were braking added on top, the right-turn row would read 2000 - 2000
// = 0.
struct YawCase {
  const char* name;
  float turn;
  float yawRate;  // rad/s about the drone's up axis
  float expected;
};

class YawTest : public OrientationTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(YawTest, TurnCommandOrYawBraking) {
  const YawCase& c = GetParam();
  HoverOrientation* o = Drone(Quat::Identity(), c.turn);
  body->SetAngularVelocity({0, c.yawRate, 0});
  o->ApplyTurn();
  EXPECT_NEAR(LocalTorque(body).y, c.expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, YawTest,
    ::testing::Values(YawCase{"NoCommandBrakesTheYawRate", 0.0f, 2.0f, -2000.0f},
                      YawCase{"NoCommandBrakesTheOtherWayToo", 0.0f, -0.5f, 500.0f},
                      YawCase{"NoCommandAtRestNothing", 0.0f, 0.0f, 0.0f},
                      YawCase{"RightTurnWithoutBraking", 1.0f, 2.0f, 2000.0f},
                      YawCase{"LeftTurnWithoutBraking", -1.0f, -2.0f, -2000.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A full right turn aims at a bank of -10 degrees, a full left turn at +10, and the torque is 20
// for each degree still missing: from 8 to -10 is 18 degrees, hence -360. Beyond 10 degrees to
// either side the torque is zero, so a drone at -15 is not rolled back to -10 either.
struct BankCase {
  const char* name;
  float turn;
  float bank;      // degrees; positive raises the right side
  float expected;  // roll torque
};

class BankTest : public OrientationTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankTest, BanksIntoTheTurnButNeverPastTheAim) {
  const BankCase& c = GetParam();
  HoverOrientation* o = Drone(Quat::Euler(0, 0, c.bank), c.turn);
  // In a pure roll the height of the right axis is the sine of the bank, so this pins down the
  // sign convention that the expected torques rest on.
  ASSERT_NEAR(std::asin(o->transform().right().y) * kRad2Deg, c.bank, 1e-3f) << "positive roll raises the right side";
  o->ApplyTurn();
  EXPECT_NEAR(LocalTorque(body).z, c.expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Banks, BankTest,
    ::testing::Values(BankCase{"LevelRightTurnDipsTheRightSide", 1.0f, 0.0f, -10.0f * 20.0f},
                      BankCase{"HalfwayThere", 1.0f, -5.0f, -5.0f * 20.0f},
                      BankCase{"LevelLeftTurnDipsTheLeftSide", -1.0f, 0.0f, 10.0f * 20.0f},
                      BankCase{"WrongWayWithinTheAimIsCorrected", 1.0f, 8.0f, -18.0f * 20.0f},
                      BankCase{"BankedMoreThanTheAimNothing", 1.0f, -15.0f, 0.0f},
                      BankCase{"BankedTheOtherWayMoreThanTheAimNothing", 1.0f, 15.0f, 0.0f},
                      BankCase{"NoCommandNoBank", 0.0f, 5.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Levelling gives 10 per degree against the tilt: a nose raised by 10 degrees, a pitch of -10,
// yields +100 about x.
struct LevelCase {
  const char* name;
  float pitch, roll;  // Euler x (positive lowers the nose) and z, degrees
  Vec3 expected;      // local torque: x pitch, z roll
};

class LevelTest : public OrientationTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, PushesNoseAndSidesBackToLevel) {
  const LevelCase& c = GetParam();
  HoverOrientation* o = Drone(Quat::Euler(c.pitch, 0, c.roll), 0.0f);
  o->Level();
  const Vec3 t = LocalTorque(body);
  EXPECT_NEAR(t.x, c.expected.x, 0.05f);
  EXPECT_NEAR(t.y, 0.0f, 1e-3f);
  EXPECT_NEAR(t.z, c.expected.z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, LevelTest,
                         ::testing::Values(LevelCase{"NoseUpIsPushedDown", -10.0f, 0.0f, {100.0f, 0, 0}},
                                           LevelCase{"NoseDownIsPushedUp", 10.0f, 0.0f, {-100.0f, 0, 0}},
                                           LevelCase{"RightSideUpIsPushedDown", 0.0f, 10.0f, {0, 0, -100.0f}},
                                           LevelCase{"LevelStaysLevel", 0.0f, 0.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One grounded engine is not enough: a single listed engine without ground switches levelling off.
// With both grounded, each tilt would give a torque of about 100.
TEST_F(OrientationTest, AnEngineWithoutGroundStopsLevellingButNotTurning) {
  HoverOrientation* o = Drone(Quat::Euler(-10, 0, 10), 0.0f);
  HoverEngine* lost = Engine(body, {0.5f, 0, 0}, "LostEngine");
  lost->RaycastMask = LayerMask::kNothing;
  // The mask takes effect in the engine's own step, so that step runs before the orientation reads
  // the engine.
  lost->FixedUpdate();
  o->HoverEngines.push_back(lost);
  // Spins the drone about its own tilted up axis, so 1 rad/s is pure yaw in local axes and is
  // braked with -1000.
  body->SetAngularVelocity(o->transform().up() * 1.0f);
  o->FixedUpdate();
  const Vec3 t = LocalTorque(body);
  EXPECT_NEAR(t.x, 0.0f, 1e-3f) << "no pitch levelling";
  EXPECT_NEAR(t.z, 0.0f, 1e-3f) << "no roll levelling";
  EXPECT_NEAR(t.y, -1000.0f, 0.5f) << "yaw braking still acts";
}

// With no engine listed there is none that could lack ground, so levelling stays on.
TEST_F(OrientationTest, AnEmptyEngineListAlwaysLevels) {
  HoverOrientation* o = Drone(Quat::Euler(-10, 0, 0), 0.0f);
  o->HoverEngines.clear();
  o->Level();
  EXPECT_NEAR(LocalTorque(body).x, 100.0f, 0.05f);
}

}  // namespace
