// A hinge between two bodies: the pin holds, the turn stays within its limits on the side it is
// meant to, the pair does not collide, and the joint comes and goes with its bodies. A body below
// another keeps the pose the physics gives it.

#include <cmath>

#include "physics_fixture.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/physics/hinge_joint.h"

namespace furrow::testing {
namespace {

// A kinematic post and a floating bar pinned to it at the post's back, hanging behind.
class HingeTest : public PhysicsTest {
 protected:
  void SetUp() override {
    post = Box("Post", {0, 2, 0}, {1, 1, 1}, false);
    postBody = Body(post, true);
    bar = Box("Bar", {0, 2, -2.5f}, {0.6f, 0.4f, 3.0f}, false);
    barBody = Body(bar, false, false);
    barBody->mass = 50;
    hinge = bar->AddComponent<HingeJoint>();
    hinge->connectedBody = postBody;
    hinge->anchor = {0, 0, 2.0f};
    hinge->connectedAnchor = {0, 0, -0.5f};
    hinge->lowerLimit = -30;
    hinge->upperLimit = 40;
  }
  Vec3 PinGap() const {
    return bar->transform.TransformPoint(hinge->anchor) - post->transform.TransformPoint(hinge->connectedAnchor);
  }

  GameObject* post = nullptr;
  GameObject* bar = nullptr;
  Rigidbody* postBody = nullptr;
  Rigidbody* barBody = nullptr;
  HingeJoint* hinge = nullptr;
};

TEST_F(HingeTest, AngleIsTheTurnAboutTheAxisFromTheTransforms) {
  EXPECT_FLOAT_EQ(hinge->angle(), 0.0f);
  bar->transform.SetRotation(Quat::AngleAxis(25, Vec3::Up()));
  EXPECT_NEAR(hinge->angle(), 25.0f, 1e-3f);
  post->transform.SetRotation(Quat::AngleAxis(35, Vec3::Up()));
  EXPECT_NEAR(hinge->angle(), -10.0f, 1e-3f);
  bar->transform.SetRotation(Quat::AngleAxis(35, Vec3::Up()) * Quat::AngleAxis(-170, Vec3::Up()));
  EXPECT_NEAR(hinge->angle(), -170.0f, 1e-3f);
}

// Spun hard either way, the bar stops at the limit of that side, its pin on the post.
struct Spin {
  float rate;   // rad/s about +y
  float limit;  // where it must stop
};
class HingeLimitTest : public HingeTest, public ::testing::WithParamInterface<Spin> {};

TEST_P(HingeLimitTest, StopsAtTheLimitOfItsSide) {
  Step();
  ASSERT_TRUE(hinge->acting());
  barBody->SetAngularVelocity({0, GetParam().rate, 0});
  float most = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    most = GetParam().rate > 0 ? std::max(most, hinge->angle()) : std::min(most, hinge->angle());
    ASSERT_LT(PinGap().Length(), 0.05f) << "step " << i;
  }
  EXPECT_NEAR(most, GetParam().limit, 3.0f);
  EXPECT_NEAR(hinge->angle(), GetParam().limit, 3.0f) << "rests against its stop";
}

INSTANTIATE_TEST_SUITE_P(BothWays, HingeLimitTest, ::testing::Values(Spin{6, 40}, Spin{-6, -30}));

TEST_F(HingeTest, FollowsATurningPostWithinItsLimits) {
  // A heavy post turned by the physics, as a tractor turns, not moved by code.
  postBody->SetKinematic(false);
  postBody->useGravity = false;
  postBody->mass = 2000;
  barBody->angularDrag = 2;
  float most = 0;
  for (int i = 0; i < 100; ++i) {  // a quarter turn a second for two seconds: a half turn
    postBody->SetVelocity({});
    postBody->SetAngularVelocity({0, 90.0f * kDeg2Rad, 0});
    Step();
    most = std::max(most, std::fabs(hinge->angle()));
    ASSERT_LT(PinGap().Length(), 0.05f) << "step " << i;
    ASSERT_LE(hinge->angle(), 40.0f + 3.0f);
    ASSERT_GE(hinge->angle(), -30.0f - 3.0f);
  }
  EXPECT_GT(most, 10.0f) << "it swings rather than riding stiffly";
  // Dragged round, it comes round too: the bar faces back the way it came, give or take its swing.
  const float heading = std::atan2(bar->transform.forward().x, bar->transform.forward().z) * kRad2Deg;
  EXPECT_LT(std::fabs(angles::DeltaAngle(heading, 180.0f)), 45.0f) << heading;
}

TEST_F(HingeTest, JoinedBodiesDoNotCollide) {
  // Pinned deep inside the post: left to collide, the contacts would throw the bar out.
  hinge->anchor = {0, 0, 0};
  hinge->connectedAnchor = {0, 0, 0};
  bar->transform.SetPosition({0, 2, 0});
  Step(20);
  EXPECT_LT(Distance(bar->transform.position(), post->transform.position()), 0.05f);
  EXPECT_LT(barBody->velocity().Length(), 0.1f);
}

TEST_F(HingeTest, ComesAndGoesWithItsBodies) {
  Step();
  EXPECT_TRUE(hinge->acting());
  bar->SetActive(false);
  EXPECT_FALSE(hinge->acting()) << "hidden with its object";
  bar->SetActive(true);
  Step();
  EXPECT_TRUE(hinge->acting());
  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->acting());
  hinge->SetEnabled(true);
  Step();
  EXPECT_TRUE(hinge->acting());
  barBody->useGravity = true;
  world.DestroyImmediate(post);
  Step(10);  // the connected body gone: the bar falls free
  EXPECT_FALSE(hinge->acting());
  EXPECT_LT(bar->transform.position().y, 1.9f);
}

TEST_F(HingeTest, RestPoseIsStraightBehindThePin) {
  post->transform.SetPositionAndRotation({5, 2, 1}, Quat::AngleAxis(90, Vec3::Up()));
  Vec3 at;
  Quat turn;
  ASSERT_TRUE(hinge->RestPose(at, turn));
  bar->transform.SetPositionAndRotation(at, turn);
  EXPECT_LT(PinGap().Length(), 1e-4f);
  EXPECT_NEAR(hinge->angle(), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyBelowAnotherKeepsThePoseThePhysicsGivesIt) {
  // The child's body comes into the world first, so the step reaches it before its parent.
  GameObject* parent = Box("Parent", {0, 10, 0}, {1, 1, 1}, false);
  GameObject* child = Box("Child", {0, 0, -3}, {1, 1, 1}, false, parent);
  Body(child, false);
  Body(parent, false);
  Step(25);
  EXPECT_NEAR(child->transform.position().y, parent->transform.position().y, 1e-3f)
      << "both fell alike under gravity";
  EXPECT_NEAR(child->transform.localPosition().z, -3.0f, 1e-3f);
}

}  // namespace
}  // namespace furrow::testing
