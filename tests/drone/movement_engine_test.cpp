// Thrust, braking, automatic braking, top speed and the pitch rule: the acceleration one physics
// step adds along the drone's forward axis.

#include <cmath>

#include "drone/movement_engine.h"
#include "drone/side_dependent_drag.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

struct ThrustCase {
  const char* name;
  float thrust;
  float speed;  // along the drone's forward axis
  float pitch;  // Euler x, degrees: negative raises the nose
  float expected;
  float maxPitchAngle = 45.0f;
  float autoBraking = 20.0f;
};

class MovementTest : public DroneTest, public ::testing::WithParamInterface<ThrustCase> {
 protected:
  MovementEngine* Drone(float pitch) {
    body = Body({0, 10, 0});
    body->transform().SetRotation(Quat::Euler(pitch, 30, 0));
    Settle(body);
    auto* m = drone->AddComponent<MovementEngine>();
    // 1 at rest and against the motion, falling to 0.5 at top speed with it.
    m->AccelerationBySpeed = ResponseCurve{{-1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}};
    m->Start();
    return m;
  }
  /// The forward acceleration put on the body, checking it acts along the forward axis only.
  float Along() {
    const Vec3 f = body->transform().forward();
    const Vec3 a = Force(body) / body->mass;
    EXPECT_NEAR((a - f * Dot(a, f)).Length(), 0.0f, 1e-3f) << "push off the forward axis";
    return Dot(a, f);
  }
  Rigidbody* body = nullptr;
};

TEST_P(MovementTest, AccelerationAlongTheForwardAxis) {
  const ThrustCase& c = GetParam();
  MovementEngine* m = Drone(c.pitch);
  m->Thrust = c.thrust;
  m->MaxPitchAngle = c.maxPitchAngle;
  m->AutoBrakingDeceleration = c.autoBraking;
  body->SetVelocity(body->transform().forward() * c.speed);
  m->FixedUpdate();
  EXPECT_NEAR(Along(), c.expected, 1e-3f);
}

constexpr float k10 = 1.0f - 0.5f * (10.0f / 30.0f);  // the curve at a third of top speed
constexpr float kAuto = 20.0f / 30.0f;                // automatic braking's command

INSTANTIATE_TEST_SUITE_P(
    Commands, MovementTest,
    ::testing::Values(
        ThrustCase{"FullForward", 1, 10, 0, 20 * k10}, ThrustCase{"FullForwardFromRest", 1, 0, 0, 20},
        ThrustCase{"ForwardAtTopSpeedNothing", 1, 30, 0, 0}, ThrustCase{"ForwardAboveTopSpeedNothing", 1, 35, 0, 0},
        ThrustCase{"BrakeAtTopSpeedStillActs", -1, 30, 0, -30}, ThrustCase{"ReverseFromRest", -1, 0, 0, -15},
        ThrustCase{"ReverseAtTopSpeedBackwardsNothing", -1, -30, 0, 0},
        ThrustCase{"AutoBrakeMovingForward", 0, 10, 0, -kAuto * 15 * k10},
        // sign(0) = +1: at rest the automatic brake pushes backwards.
        ThrustCase{"AutoBrakeAtRestPushesBackwards", 0, 0, 0, -kAuto * 15},
        ThrustCase{"AutoBrakeMovingBackwardsPushesForwards", 0, -5, 0, kAuto * 20},
        ThrustCase{"AutoBrakingOffCoasts", 0, 10, 0, 0, 45, 0},
        ThrustCase{"NoseUpBeyondTheLimitIsReduced", 1, 0, -67.5f, 20.0f / 6.0f},
        ThrustCase{"NoseUpWithinTheLimit", 1, 0, -30, 20},
        ThrustCase{"NoseUpWithTheRuleOff", 1, 0, -67.5f, 20, 90},
        ThrustCase{"ReversingNoseDownIsReduced", -1, 0, 67.5f, -15.0f / 6.0f},
        // The automatic brake never pushes upwards along a pitched axis, however small the pitch.
        ThrustCase{"AutoBrakeNoseDownMovingForwardNothing", 0, 10, 2, 0},
        ThrustCase{"AutoBrakeNoseUpMovingBackwardNothing", 0, -5, -2, 0},
        ThrustCase{"AutoBrakeNoseDownAtRestNothing", 0, 0, 2, 0},
        ThrustCase{"AutoBrakeNoseUpAtRestActs", 0, 0, -2, -kAuto * 15},
        ThrustCase{"AutoBrakeNoseDownWithTheRuleOff", 0, 10, 2, -kAuto * 15 * k10, 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, DragAlongTheForwardAxisIsOffset) {
  MovementEngine* m = Drone(0);
  drone->AddComponent<SideDependentDrag>()->DragCoeffs = {1.0f, 2.0f, 0.2f};
  body->drag = 0.1f;
  m->Start();
  m->Thrust = 1;
  EXPECT_NEAR(m->GetDrag(10), 0.2f * 10 + 0.1f * 10, 1e-5f);
  body->SetVelocity(body->transform().forward() * 10.0f);
  m->FixedUpdate();
  EXPECT_NEAR(Along(), 3.0f + 20 * k10, 1e-3f);
}

TEST_F(MovementTest, WithoutSideDragOnlyTheBodysDragCounts) {
  MovementEngine* m = Drone(0);
  body->drag = 0.5f;
  EXPECT_NEAR(m->GetDrag(-4), -2.0f, 1e-5f);
}

TEST_F(MovementTest, AListedEngineWithoutGroundStopsAllThrust) {
  MovementEngine* m = Drone(0);
  HoverEngine* lost = Engine(body, {0, 0, 0});  // ten metres up: no ground
  lost->FixedUpdate();
  m->HoverEngines = {lost};
  m->Thrust = 1;
  m->FixedUpdate();
  EXPECT_EQ(Force(body).SqrLength(), 0.0f);
}

TEST_F(MovementTest, TheBodyOnItsOwnObjectIsTakenWhenNoneIsSet) {
  MovementEngine* m = Drone(0);
  EXPECT_EQ(m->Body.Get(), body);
}

}  // namespace
