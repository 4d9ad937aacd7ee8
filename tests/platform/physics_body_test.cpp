/*
 * Drives single rigid bodies through fixed steps and compares velocity, spin and position with
 * values worked out from the step length. Most tests build a box, give it a body, run one step,
 * then push it or set its velocity and step again. Gravity is switched off where it would blur the
 * result. The later tests cover what happens when code, not physics, moves an object, and how a
 * child's collider carries its parent's body.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/ground_collider.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// Must equal the time that Step() passes to Tick, because the expected values below are computed
// from it.
constexpr float kDt = 0.02f;

struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  // Read in the unit of the mode: a force, an acceleration, an impulse or a change of velocity,
  // along +x.
  float push;
  float expectedDv;  // after one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
  const ForceCase& c = GetParam();
  GameObject* g = Box("Crate", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, false, false);
  rb->mass = c.mass;
  rb->angularDrag = 0;
  Step();
  rb->AddForce({c.push, 0, 0}, c.mode);
  Step();
  EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f);
  // The position moves with the velocity already changed in the same step: the impulse case gives
  // 10 / 2 = 5 m/s and so 5 * 0.02 = 0.1 m.
  EXPECT_NEAR(g->transform.position().x, c.expectedDv * kDt, 1e-4f) << "the step moved the transform";
}

// Each pair of force and acceleration cases differs only in mass. Force 10 gives 0.1 m/s at 2 kg
// and 0.04 at 5 kg, while acceleration 10 gives 0.2 at both.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"ForceScalesByInverseMass", ForceMode::Force, 2, 10, 10 * kDt / 2},
                      ForceCase{"ForceOnHeavierBody", ForceMode::Force, 5, 10, 10 * kDt / 5},
                      ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 2, 10, 10 * kDt},
                      ForceCase{"AccelerationOnHeavierBody", ForceMode::Acceleration, 5, 10, 10 * kDt},
                      ForceCase{"ImpulseAtOnce", ForceMode::Impulse, 2, 10, 5},
                      ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 5, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForcesInTheBodysFrame) {
  GameObject* g = Box("Drone", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, false, false);
  rb->angularDrag = 0;
  g->transform.SetRotation(Quat::Euler(0, 90, 0));  // local forward is world +x
  Step();
  rb->AddRelativeForce({0, 0, 50});  // 1 kg: dv = 50·dt = 1
  rb->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
  Vec3 w = rb->angularVelocity();
  EXPECT_NEAR(w.z, -1.0f, 1e-4f) << "local x turned to world -z";
}

TEST_F(PhysicsTest, ForceAtPositionSpinsUnlessRotationFrozen) {
  for (bool frozen : {false, true}) {
    // Both rounds share one world, so the second plank stands 5 m aside, clear of the first, which
    // is 2 m long.
    GameObject* g = Box("Plank", {frozen ? 5.0f : 0.0f, 10, 0}, {2, 0.2f, 0.2f}, false);
    Rigidbody* rb = Body(g, false, false);
    rb->freezeRotation = frozen;
    Step();
    // One metre along +x from the centre, an upward push of 10 makes a torque of +10 about z. The
    // extra torque of 5 below has the same sign, so the two cannot cancel.
    Vec3 at = g->transform.position() + Vec3{1, 0, 0};
    rb->AddForceAtPosition({0, 10, 0}, at);
    rb->AddTorque({0, 0, 5});
    Step(5);
    // Five steps ran, yet the speed is that of one: 10 * 0.02 = 0.2 m/s. A force acts for a single
    // step and is then cleared.
    EXPECT_NEAR(rb->velocity().y, 10 * kDt, 1e-4f) << "the linear part is as through the centre";
    if (frozen) {
      EXPECT_EQ(rb->angularVelocity(), Vec3{});
      EXPECT_NEAR(Angle(g->transform.rotation(), Quat::Identity()), 0.0f, 1e-3f);
    } else {
      EXPECT_GT(rb->angularVelocity().z, 0.1f);
    }
  }
}

TEST_F(PhysicsTest, PointVelocityOfSpinningBody) {
  GameObject* g = Box("Wheel", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, false, false);
  Step();
  rb->SetVelocity({1, 0, 0});
  rb->SetAngularVelocity({0, 2, 0});
  // The result is v + w x r: (0, 2, 0) x (1, 0, 0) = (0, 0, -2), added to the linear (1, 0, 0).
  Vec3 v = rb->GetPointVelocity(g->transform.position() + Vec3{1, 0, 0});
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, -2.0f, 1e-5f) << "turning +y carries +x towards -z";
  // At the centre of mass the arm is zero, so only the linear velocity is left, exactly.
  EXPECT_EQ(rb->GetPointVelocity(rb->worldCenterOfMass()), Vec3(1, 0, 0));
}

TEST_F(PhysicsTest, GravityIsSettableAndPerBody) {
  EXPECT_EQ(physics.gravity(), Vec3(0, -9.81f, 0));
  physics.SetGravity({0, -2, 0});
  GameObject* a = Box("Falls", {0, 10, 0}, {1, 1, 1}, false);
  GameObject* b = Box("Floats", {5, 10, 0}, {1, 1, 1}, false);
  Rigidbody* ra = Body(a, false, true);
  Rigidbody* rb = Body(b, false, false);
  ra->angularDrag = rb->angularDrag = 0;
  Step(10);
  EXPECT_NEAR(ra->velocity().y, -2 * 10 * kDt, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vec3{});
  physics.SetGravity({0, 0, 0});
  Step(10);
  // Without gravity the body keeps the -0.4 m/s it had gained; it neither speeds up nor stops.
  EXPECT_NEAR(ra->velocity().y, -2 * 10 * kDt, 1e-4f);
}

TEST_F(PhysicsTest, DragSlowsByOneOverOnePlusDragDt) {
  GameObject* g = Box("Sled", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, false, false);
  rb->drag = 5;
  Step();
  rb->SetVelocity({10, 0, 0});
  Step();
  // This is 10 / 1.1 = 9.09. Scaling by 1 - drag * dt would give 9.0, which the tolerance rejects.
  EXPECT_NEAR(rb->velocity().x, 10 / (1 + 5 * kDt), 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  GameObject* g = Box("Frozen", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, true);
  Step();
  rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Step(5);
  EXPECT_EQ(g->transform.position(), Vec3(0, 10, 0));
  g->transform.SetPosition({3, 10, 0});
  Step();
  EXPECT_EQ(g->transform.position(), Vec3(3, 10, 0));
  rb->SetKinematic(false);  // released: gravity takes it
  Step(5);
  EXPECT_LT(g->transform.position().y, 10.0f);
  // Still at x = 3: neither the push ignored earlier nor the jump to the new place comes back as
  // sideways speed on release.
  EXPECT_NEAR(g->transform.position().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, CompoundChildRestsOnGround) {
  world.CreateObject("Ground")->AddComponent<GroundCollider>();
  GameObject* cart = world.CreateObject("Cart");
  cart->transform.SetPosition({0, 4, 0});
  Box("Wheelbase", {0, -1, 0}, {1, 1, 1}, false, cart);  // hangs a metre below the body's origin
  Rigidbody* rb = Body(cart, false);
  // Keeps the cart upright, so its resting height follows from the box alone.
  rb->freezeRotation = true;
  Step(150);
  // The box centre hangs 1 m below the origin and its half height is 0.5, so the origin rests 1.5
  // above the ground at y = 0.
  EXPECT_NEAR(cart->transform.position().y, 1.5f, 0.05f);
  EXPECT_TRUE(rb->IsSleeping() || rb->velocity().Length() < 0.05f);
}

TEST_F(PhysicsTest, DynamicBodyMovedByCodeIsTeleported) {
  GameObject* g = Box("Crate", {0, 10, 0}, {1, 1, 1}, false);
  Rigidbody* rb = Body(g, false, false);
  Step();
  rb->SetVelocity({1, 0, 0});
  g->transform.SetPosition({20, 5, 0});
  Step();
  // The jump keeps the velocity: one step at 1 m/s adds 0.02 to the new x of 20.
  EXPECT_NEAR(g->transform.position().x, 20 + kDt, 1e-4f);
  EXPECT_NEAR(g->transform.position().y, 5, 1e-4f);
}

}  // namespace
