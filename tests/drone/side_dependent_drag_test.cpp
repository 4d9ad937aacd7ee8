// Per-axis drag: each local axis slows at its own rate, scaled by the mass.

#include "drone/side_dependent_drag.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// Each expected force is -velocity * coefficient * 4, where 4 is the body's mass: the first row
// gives -4, -16 and -36.
struct DragCase {
  const char* name;
  float yaw;          // the body's heading, degrees
  Vec3 localVelocity; // in the body's own axes
  Vec3 coeffs;
};

class SideDragTest : public DroneTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SideDragTest, OpposesEachLocalAxisAtItsOwnRate) {
  const DragCase& c = GetParam();
  Rigidbody* body = Body({0, 10, 0}, 4.0f);
  // At a heading of 90 degrees the body's x and z lie along the world's z and x, so drag worked
  // out in world axes would mix up the coefficients 4 and 0.1 and fail that row.
  body->transform().SetRotation(Quat::Euler(0, c.yaw, 0));
  Settle(body);
  auto* drag = drone->AddComponent<SideDependentDrag>();
  drag->DragCoeffs = c.coeffs;
  body->SetVelocity(body->transform().rotation() * c.localVelocity);
  drag->FixedUpdate();
  const Vec3 local = body->transform().InverseTransformDirection(Force(body));
  const Vec3 v = c.localVelocity;
  EXPECT_NEAR(local.x, -v.x * c.coeffs.x * 4.0f, 1e-3f);
  EXPECT_NEAR(local.y, -v.y * c.coeffs.y * 4.0f, 1e-3f);
  EXPECT_NEAR(local.z, -v.z * c.coeffs.z * 4.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Axes, SideDragTest,
                         ::testing::Values(DragCase{"Level", 0, {1, 2, 3}, {1, 2, 3}},
                                           DragCase{"TurnedAQuarter", 90, {1, -2, 3}, {4, 0.5f, 0.1f}},
                                           DragCase{"NoCoefficientsNoDrag", 45, {5, 5, 5}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coefficient of 2 takes about 4 % in each step of 0.02 s, so 50 steps leave 0.96^50, or 0.13,
// of the 5 m/s: about 0.65. The body is not turned, so its own x and z are the world's.
TEST_F(DroneTest, SideDragSlowsTheBodyOverSteps) {
  Rigidbody* body = Body({0, 10, 0});
  drone->AddComponent<SideDependentDrag>()->DragCoeffs = {2.0f, 0.0f, 0.0f};
  Step();
  body->SetVelocity({5, 0, 5});
  Step(50);  // one second
  EXPECT_LT(body->velocity().x, 1.0f) << "sideways motion dies away";
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f) << "forward motion keeps";
}

}  // namespace
