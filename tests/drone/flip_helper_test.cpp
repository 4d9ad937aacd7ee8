// Flip recovery: a drone whose up axis has pointed at or below the horizontal for more than
// MaxFlippedTime of game clock is lifted 2 m and set upright, heading kept.

#include <cmath>

#include "drone/flip_helper.h"
#include "platform/core/angles.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

class FlipTest : public DroneTest {
 protected:
  FlipHelper* Drone(const Quat& rotation) {
    GameObject* o = world.CreateObject("Drone");
    o->transform.SetPosition({3, 1, 4});
    o->transform.SetRotation(rotation);
    drone = o;
    return o->AddComponent<FlipHelper>();
  }
  void At(double now) { world.time().time = now; }
};

struct FlipCase {
  const char* name;
  Vec3 euler;   // the drone's pose
  double now;   // game clock when it is first seen (last seen upright at 0)
  bool righted;
};

class FlipCaseTest : public FlipTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipCaseTest, RightedOnlyAfterTheLimit) {
  const FlipCase& c = GetParam();
  FlipHelper* flip = Drone(Quat::Euler(c.euler));
  const float yaw = drone->transform.eulerAngles().y;
  At(c.now);
  flip->Update();
  const Vec3 p = drone->transform.position();
  if (c.righted) {
    EXPECT_NEAR(p.y, 3.0f, 1e-4f) << "lifted 2 m";
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(drone->transform.up().y, 1.0f, 1e-4f) << "upright";
    EXPECT_NEAR(std::fabs(angles::DeltaAngle(drone->transform.eulerAngles().y, yaw)), 0.0f, 1e-2f) << "heading kept";
  } else {
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, FlipCaseTest,
    ::testing::Values(FlipCase{"UpsideDownInTheFirstFrameLate", {0, 30, 180}, 6.0, true},
                      FlipCase{"UpsideDownBeforeTheLimit", {0, 30, 180}, 4.0, false},
                      FlipCase{"ExactlyAtTheLimitWaits", {0, 30, 180}, 5.0, false},
                      FlipCase{"OnItsSideCountsAsDown", {0, 120, 90}, 6.0, true},
                      FlipCase{"NoseOverTheTopCountsAsDown", {-100, 45, 0}, 6.0, true},
                      FlipCase{"TiltedButUpIsLeftAlone", {0, 30, 80}, 60.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipTest, TheClockRunsFromTheLastTimeItWasUp) {
  FlipHelper* flip = Drone(Quat::Identity());
  At(10.0);
  flip->Update();  // seen upright at 10
  drone->transform.SetRotation(Quat::Euler(0, 0, 180));
  At(14.0);
  flip->Update();
  EXPECT_NEAR(drone->transform.position().y, 1.0f, 1e-4f);
  At(15.5);
  flip->Update();
  EXPECT_NEAR(drone->transform.position().y, 3.0f, 1e-4f);
  At(15.6);
  flip->Update();  // upright again: no second lift
  EXPECT_NEAR(drone->transform.position().y, 3.0f, 1e-4f);
}

}  // namespace
