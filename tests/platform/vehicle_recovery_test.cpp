// Putting a vehicle back on its way, on real Bullet physics at one fixed step a frame: what counts
// as trouble, the trail of safe points it leaves, the wait before the reset, what it tows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/trailer_axle.h"
#include "platform/vehicle/vehicle_recovery.h"

using namespace furrow;

namespace {

// Run turns seconds into whole ticks of this length, so times in the tests land on multiples of
// it: 0.9 s is 45 ticks and 0.12 s is 6.
constexpr float kStep = 0.02f;
using Trouble = VehicleRecovery::Trouble;

// Fixture holding a world with flat ground and one settled vehicle. The helpers all work through
// `vehicle` and `body`, which Make points at the vehicle it has just built, so a test that calls
// Make again drives, overturns and inspects the new one from then on.
class VehicleRecoveryTest : public ::testing::Test {
 public:  // open to the table of cases, which builds its scenes through it
  void SetUp() override {
    world.AddSystem<PhysicsWorld>();
    world.CreateObject("Ground")->AddComponent<GroundCollider>();
    Make({});
  }
  // A 1.5 t box on four wheels standing at `at`, settled on its suspension; the vehicle the
  // helpers below act on from now.
  void Make(const Vec3& at) {
    // Earlier vehicles are not removed. A second call needs a spot well clear of the first, or the
    // two would collide.
    GameObject* o = world.CreateObject("Vehicle");
    // The box is 0.8 m high, so at 0.9 m its underside starts 0.5 m above the ground. It drops
    // onto its suspension during the run at the end.
    o->transform.SetPosition(at + Vec3{0, 0.9f, 0});
    body = o->AddComponent<Rigidbody>();
    body->mass = 1500.0f;
    body->angularDrag = 0.5f;
    o->AddComponent<BoxCollider>()->size = {1.8f, 0.8f, 3.6f};
    vehicle = o->AddComponent<VehicleController>();
    // The front pair (z > 0) steers, all four wheels are driven, and the rear pair takes the
    // handbrake.
    for (float z : {1.3f, -1.3f})
      for (float x : {-0.85f, 0.85f}) vehicle->AddWheel({x, -0.2f, z}, 0.45f, z > 0, true, z < 0);
    recovery = o->AddComponent<VehicleRecovery>();
    Run(1.0f);
  }
  // A solid box standing on the ground.
  void Block(const char* name, const Vec3& at, const Vec3& size) {
    GameObject* o = world.CreateObject(name);
    // Lifts the centre by half the height so that the box's underside sits at `at`: a wall 2 m
    // high gets its centre 1 m up.
    o->transform.SetPosition(at + Vec3{0, size.y * 0.5f, 0});
    o->AddComponent<BoxCollider>()->size = size;
  }
  void Run(float seconds) {
    // Rounds instead of truncating, because the float division can come out just under a whole
    // number and would then lose a tick.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }
  Transform& Pose() { return vehicle->gameObject()->transform; }
  // Engine on, full throttle straight ahead for `seconds`, then stands on the brake until still.
  void Drive(float seconds) {
    // Stops with the handbrake flag, not the back pedal, since the back pedal would go on into
    // reverse once the vehicle stands. The engine is left running afterwards.
    vehicle->StartEngine();
    vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
    Run(seconds);
    vehicle->SetInput(0.0f, 0.0f, 0.0f, true);
    Run(3.0f);
    vehicle->SetInput(0.0f, 0.0f, 0.0f, false);
  }
  // Drops the vehicle onto its roof at `at` and lets it come to rest there.
  void Overturn(const Vec3& at) {
    vehicle->SetInput(0.0f, 0.0f, 0.0f, false);
    // Rolled by 180 degrees and also turned by 30, so its heading differs from that of a straight
    // trail. A reset that only rolled it upright would leave forward().z near 0.87 and fail a
    // check for 0.99.
    Pose().SetPositionAndRotation(at + Vec3{0, 1.5f, 0}, Quat::Euler(0, 30, 180));
    // Changing the pose does not stand in for stopping the body. Without clearing both velocities,
    // leftover speed from driving could carry it away from `at`.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    Run(2.0f);
  }
  // Distance over the ground only. Height is left out because it changes with the suspension and
  // with lying on the roof.
  static float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

  World world;
  // These three belong to the vehicle Make built last and are null until SetUp has run.
  Rigidbody* body = nullptr;
  VehicleController* vehicle = nullptr;
  VehicleRecovery* recovery = nullptr;
};

TEST_F(VehicleRecoveryTest, DrivingLeavesATrailOfUprightPointsAFewMetresApart) {
  EXPECT_EQ(recovery->trailSize(), 1) << "standing upright on its wheels is a safe point";
  Drive(6.0f);
  // Several points are needed here, or the spacing check in the loop would have few or no pairs to
  // compare.
  ASSERT_GE(recovery->trailSize(), 4);
  for (int i = 0; i < recovery->trailSize(); ++i) {
    const VehicleRecovery::Pose& p = recovery->trailPoint(i);
    EXPECT_NEAR(p.yaw, 0.0f, 2.0f) << "the heading it had there: straight ahead";
    EXPECT_NEAR(p.position.x, 0.0f, 0.3f);
    // The first point has no predecessor. The small allowance in the comparison takes up float
    // rounding.
    if (i > 0) {
      EXPECT_GE(Flat(p.position, recovery->trailPoint(i - 1).position), recovery->trailSpacing - 1e-3f);
    }
  }
  EXPECT_EQ(recovery->trouble(), Trouble::None);
  EXPECT_FALSE(recovery->canReset()) << "nothing wrong, nothing to reset";
  EXPECT_FALSE(recovery->RequestReset());
}

TEST_F(VehicleRecoveryTest, OverturnedIsPutUprightAtTheNearestSafePointAfterOneSecondAndNotBefore) {
  Drive(6.0f);
  const int points = recovery->trailSize();
  ASSERT_GE(points, 4);
  // Beside the trail, level with its third point.
  const Vec3 third = recovery->trailPoint(2).position;
  // Half a metre past the third point still leaves that point the nearest as long as the trail is
  // spaced by more than 1 m: with points 3 m apart, the fourth is 2.5 m further along and the
  // third only 0.5 m.
  Overturn({third.x + 4.0f, 0.0f, third.z + 0.5f});
  ASSERT_LT(Pose().up().y, -0.5f) << "on its roof";
  EXPECT_EQ(recovery->trouble(), Trouble::Overturned);
  EXPECT_EQ(recovery->trailSize(), points) << "no point is left while on the roof";
  ASSERT_TRUE(recovery->canReset());

  ASSERT_TRUE(recovery->RequestReset());
  EXPECT_TRUE(recovery->pending());
  EXPECT_FALSE(recovery->canReset()) << "one reset at a time";
  // Compared exactly, because the target has to be the stored point itself and not a spot computed
  // near it.
  EXPECT_EQ(Flat(recovery->target().position, third), 0.0f) << "the nearest point of the trail";
  const Vec3 before = Pose().position();
  Run(0.9f);
  EXPECT_TRUE(recovery->pending());
  // 45 of the 50 ticks in the second have passed, leaving 0.1 s. The tolerance is one and a half
  // steps.
  EXPECT_NEAR(recovery->countdown(), 0.1f, 0.03f);
  EXPECT_LT(Pose().up().y, -0.5f) << "still where it lay before the second is up";
  EXPECT_LT(Flat(Pose().position(), before), 0.1f);

  // Motion given just before the deadline shows that the reset clears it. On a body already at
  // rest, the speed checks below would prove nothing.
  body->SetVelocity({4, 0, 0});  // sliding on its roof as the second runs out
  body->SetAngularVelocity({0, 2, 0});
  // Six more ticks make 51 in all, just past the second, so the pose is read almost as soon as the
  // vehicle is put down.
  Run(0.12f);
  EXPECT_FALSE(recovery->pending());
  EXPECT_LT(Flat(Pose().position(), third), 0.05f);
  EXPECT_GT(Pose().up().y, 0.99f) << "upright";
  EXPECT_GT(Pose().forward().z, 0.99f) << "facing the way the trail went";
  EXPECT_LT(body->velocity().Length(), 0.5f) << "at rest, not carrying the fall";
  EXPECT_LT(body->angularVelocity().Length(), 0.1f);
  Run(1.5f);
  EXPECT_EQ(vehicle->groundedWheels(), 4);
  EXPECT_GT(Pose().up().y, 0.99f);
  EXPECT_LT(Flat(Pose().position(), third), 0.1f) << "and it stays there";
  EXPECT_EQ(recovery->trouble(), Trouble::None);
}

TEST_F(VehicleRecoveryTest, TroubleIsOverturnedStuckOrHangingForAWhile) {
  using Self = VehicleRecoveryTest;
  // One row of the table. `make` is a plain function pointer, so its lambdas can capture nothing
  // and get the fixture as an argument instead.
  struct Case {
    const char* name;
    void (*make)(Self&, const Vec3& at);
    float notYet;  // seconds after `make` at which it is not in trouble yet (< 0: skipped)
    float by;      // seconds more after which it is
    Trouble trouble;
  };
  const Case cases[] = {
      {"parked", [](Self&, const Vec3&) {}, 5.0f, 0.0f, Trouble::None},
      {"on its roof", [](Self& t, const Vec3& at) { t.Overturn(at); }, -1.0f, 0.0f, Trouble::Overturned},
      {"pushing against a wall",
       [](Self& t, const Vec3& at) {
         // The wall's near face is at 2.5 - 0.3 = 2.2 m and the vehicle's nose at 1.8 m, so it
         // rolls only about 0.4 m before it is held.
         t.Block("Wall", at + Vec3{0, 0, 2.5f}, {6, 2, 0.6f});
         t.vehicle->StartEngine();
         t.vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
       },
       2.6f, 0.6f, Trouble::Stuck},
      {"high-centred on a block",
       [](Self& t, const Vec3& at) {
         t.Block("Block", at, {1, 1.5f, 1});
         // The block was just created where the vehicle stands. Lifting the vehicle before any
         // tick runs keeps physics from ever seeing the overlap. Its underside is then at 1.6 m, a
         // short drop onto the 1.5 m block.
         t.Pose().SetPosition(at + Vec3{0, 2.0f, 0});
         t.Run(0.5f);  // lands on it, every wheel in the air
       },
       1.2f, 1.0f, Trouble::Airborne},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Vehicles and obstacles of earlier rows stay in the world, so each row moves 30 m along x:
    // 30, 60, 90, 120. The vehicle from SetUp stands at 0.
    const Vec3 at{x += 30.0f, 0, 0};
    Make(at);  // standing on its wheels: a trail point to go back to
    c.make(*this, at);
    // The roof case skips this part because Overturn already runs for two seconds, so the trouble
    // is there when `make` returns.
    if (c.notYet >= 0.0f) {
      Run(c.notYet);
      EXPECT_EQ(recovery->trouble(), Trouble::None) << "not yet";
      EXPECT_FALSE(recovery->canReset());
    }
    Run(c.by);
    EXPECT_EQ(recovery->trouble(), c.trouble);
    EXPECT_EQ(recovery->canReset(), c.trouble != Trouble::None);
  }
}

TEST_F(VehicleRecoveryTest, StuckNeedsTheEngineAndOnePedalAndEndsOnceItGetsAway) {
  Block("Wall", {0, 0, 2.5f}, {6, 2, 0.6f});
  // Pedal down with the engine off, then both pedals at once: neither is asking to move.
  vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
  // Longer than the 3.2 s that is enough to count as stuck further down, so None here comes from
  // the inputs and not from too short a wait.
  Run(4.0f);
  EXPECT_EQ(recovery->trouble(), Trouble::None) << "engine off";
  vehicle->StartEngine();
  vehicle->SetInput(1.0f, 1.0f, 0.0f, false);
  Run(4.0f);
  EXPECT_EQ(recovery->trouble(), Trouble::None) << "both pedals brake";

  vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
  Run(3.2f);
  ASSERT_EQ(recovery->trouble(), Trouble::Stuck);
  vehicle->SetInput(0.0f, 0.0f, 0.0f, false);
  Run(1.0f);
  EXPECT_EQ(recovery->trouble(), Trouble::Stuck) << "letting go of the pedal to reach for the reset keeps it";
  vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
  Run(0.5f);
  EXPECT_EQ(recovery->trouble(), Trouble::Stuck) << "and so does pushing on against the wall";
  // Backing away from the wall is getting unstuck.
  vehicle->SetInput(0.0f, 1.0f, 0.0f, false);
  // Rolling back is what ends the trouble; releasing the pedal and pressing it again, tried above,
  // did not.
  Run(2.0f);
  EXPECT_EQ(recovery->trouble(), Trouble::None);
}

TEST_F(VehicleRecoveryTest, AStuckVehicleIsPutDownClearOfWhatHoldsIt) {
  Block("Wall", {0, 0, 16.0f}, {6, 2, 0.6f});
  vehicle->StartEngine();
  vehicle->SetInput(1.0f, 0.0f, 0.0f, false);
  // Covers both the drive to the wall, whose near face is at z 15.7, and the time spent pushing
  // before it counts as stuck.
  Run(10.0f);
  ASSERT_EQ(recovery->trouble(), Trouble::Stuck);
  const Vec3 here = Pose().position();
  // `nearest` looks at the whole trail, `nearestAway` only at points at least `clearance` off. The
  // reset has to pick the second, as a point too near the wall could leave the vehicle held again.
  float nearest = 1e9f, nearestAway = 1e9f;
  for (int i = 0; i < recovery->trailSize(); ++i) {
    const float d = Flat(recovery->trailPoint(i).position, here);
    nearest = std::min(nearest, d);
    if (d >= recovery->clearance) nearestAway = std::min(nearestAway, d);
  }
  // Without a point inside the clearance both minimums would be equal, and the test could not tell
  // the rule from a plain nearest search.
  ASSERT_LT(nearest, recovery->clearance) << "a point close to the wall, to be passed over";
  ASSERT_TRUE(recovery->RequestReset());
  EXPECT_FLOAT_EQ(Flat(recovery->target().position, here), nearestAway);
}

TEST_F(VehicleRecoveryTest, NothingWhileFrozenAndAWaitingResetIsDropped) {
  Drive(4.0f);
  Overturn({5, 0, 5});
  ASSERT_TRUE(recovery->canReset());
  body->SetKinematic(true);
  // A few ticks let the recovery notice the freeze. The vehicle still lies on its roof, yet no
  // trouble is reported while the body is kinematic.
  Run(0.1f);
  EXPECT_FALSE(recovery->canReset());
  EXPECT_FALSE(recovery->RequestReset());
  EXPECT_EQ(recovery->trouble(), Trouble::None);

  body->SetKinematic(false);
  Run(0.1f);
  ASSERT_TRUE(recovery->RequestReset());
  Run(0.5f);
  body->SetKinematic(true);
  // Well past the half second that was left, so a reset that merely came late would show up here
  // too.
  Run(2.0f);
  EXPECT_FALSE(recovery->pending());
  EXPECT_LT(Pose().up().y, -0.5f) << "the freeze holds: no reset behind the game's back";
}

TEST_F(VehicleRecoveryTest, TheTrailSkipsSpotsTheGameOrATriggerRulesOut) {
  // The game rules out a stretch of road; a trigger volume lies across the road further on.
  recovery->safeAt = [](const VehicleRecovery::Pose& p) { return p.position.z < 8.0f || p.position.z > 16.0f; };
  GameObject* gate = world.CreateObject("Gate");
  gate->transform.SetPosition({0, 1, 24});
  auto* volume = gate->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {10, 2, 6};
  // Much shorter than the 8 m stretch and the 6 m volume, so points would land inside both if
  // nothing held them back.
  recovery->trailSpacing = 1.5f;
  Drive(9.0f);
  ASSERT_GT(Pose().position().z, 32.0f) << "drove through both";
  bool before = false, after = false;
  for (int i = 0; i < recovery->trailSize(); ++i) {
    const float z = recovery->trailPoint(i).position.z;
    EXPECT_FALSE(z >= 8.0f && z <= 16.0f) << "the game's stretch, at z " << z;
    // The body reaches 1.8 m each way of its centre.
    EXPECT_FALSE(z > 21.0f - 1.8f && z < 27.0f + 1.8f) << "inside the trigger, at z " << z;
    before = before || z < 8.0f;
    after = after || z > 28.0f;
  }
  EXPECT_TRUE(before && after) << "points on both sides";
  EXPECT_EQ(recovery->triggerContacts(), 0);
}

TEST_F(VehicleRecoveryTest, AResetPassesOverPointsTheGameHasRuledOutSince) {
  Drive(6.0f);
  ASSERT_GE(recovery->trailSize(), 4);
  const Vec3 second = recovery->trailPoint(1).position, third = recovery->trailPoint(2).position;
  Overturn({third.x + 3.0f, 0.0f, third.z});
  // Rules out only the third point. Its neighbours lie far more than a centimetre away and stay
  // usable.
  recovery->safeAt = [third](const VehicleRecovery::Pose& p) { return Distance(p.position, third) > 0.01f; };
  VehicleRecovery::Pose to;
  ASSERT_TRUE(recovery->NearestSafe(to));
  EXPECT_NE(Flat(to.position, third), 0.0f);
  ASSERT_TRUE(recovery->RequestReset());
  Run(1.1f);
  EXPECT_LT(Flat(Pose().position(), third), Flat(second, third) + 3.5f);
  EXPECT_GT(Flat(Pose().position(), third), 1.0f) << "not the point ruled out";

  // With every point ruled out there is nowhere to go, and nothing starts.
  Overturn({third.x + 3.0f, 0.0f, third.z});
  recovery->safeAt = [](const VehicleRecovery::Pose&) { return false; };
  // canReset answers whether there is trouble, not whether there is a place to go. RequestReset
  // also needs a safe point and refuses without one.
  EXPECT_TRUE(recovery->canReset());
  EXPECT_FALSE(recovery->RequestReset());
  EXPECT_FALSE(recovery->pending());
}

TEST_F(VehicleRecoveryTest, WhatItTowsComesWithIt) {
  GameObject* root = vehicle->gameObject();
  // A trailer that is part of the vehicle's body, and a float that rides on a body of its own.
  GameObject* trailer = world.CreateObject("Trailer", root);
  trailer->transform.SetLocalPosition({0, 0, -4.0f});
  trailer->AddComponent<BoxCollider>()->size = {1.6f, 0.6f, 2.5f};
  GameObject* tank = world.CreateObject("Tank", root);
  tank->transform.SetLocalPosition({0, 1.2f, 0});
  auto* tankBody = tank->AddComponent<Rigidbody>();
  tankBody->mass = 50.0f;
  // Weightless, so the tank stays in the air when the vehicle is moved from under it and does not
  // follow by itself.
  tankBody->useGravity = false;
  tank->AddComponent<BoxCollider>()->size = {0.5f, 0.3f, 0.5f};
  // The point from SetUp was taken before anything was attached. A fresh one records the rig with
  // its parts in place.
  recovery->ForgetTrail();
  Run(0.5f);
  ASSERT_EQ(recovery->trailSize(), 1) << "the rig as it stands is the point";
  const Vec3 start = recovery->trailPoint(0).position;
  const Vec3 tankRode = tank->transform.localPosition();

  Overturn({6, 0, 8});
  // The offset is relative to the vehicle, so it changes when the vehicle is moved away and the
  // tank's own body stays behind.
  ASSERT_GT(Distance(tank->transform.localPosition(), tankRode), 0.5f) << "left where it floated";
  ASSERT_TRUE(recovery->RequestReset());
  Run(0.9f);
  tankBody->SetVelocity({0, 0, 3});  // knocked about
  Run(0.12f);
  ASSERT_FALSE(recovery->pending());
  EXPECT_LT(Flat(Pose().position(), start), 0.05f);
  EXPECT_LT(Distance(trailer->transform.position(), Pose().TransformPoint({0, 0, -4.0f})), 0.01f)
      << "the trailer hangs behind, as built";
  EXPECT_LT(Distance(tank->transform.localPosition(), tankRode), 0.05f) << "the float is back where it rode";
  EXPECT_LT(tankBody->velocity().Length(), 0.1f);
}

TEST_F(VehicleRecoveryTest, AHingedTrailerComesDownStraightBehind) {
  GameObject* root = vehicle->gameObject();
  GameObject* trailer = world.CreateObject("Trailer", root);
  trailer->transform.SetLocalPosition({0, 0, -4.4f});
  auto* trailerBody = trailer->AddComponent<Rigidbody>();
  trailerBody->mass = 400.0f;
  trailer->AddComponent<BoxCollider>()->size = {1.6f, 0.6f, 2.5f};
  auto* axle = trailer->AddComponent<TrailerAxle>();
  for (float x : {-0.8f, 0.8f}) axle->AddWheel({x, -0.2f, -0.3f}, 0.45f);
  auto* hinge = trailer->AddComponent<HingeJoint>();
  hinge->connectedBody = body;
  hinge->anchor = {0, 0, 2.2f};
  // The pin lies 2.2 m behind the vehicle's centre and 2.2 m ahead of the trailer's, which adds up
  // to the 4.4 m between them.
  hinge->connectedAnchor = {0, 0, -2.2f};
  hinge->lowerLimit = -60;
  hinge->upperLimit = 60;
  // Swung hard round where the trail point is taken, then the whole rig on its roof.
  trailer->transform.SetLocalRotation(Quat::AngleAxis(50, Vec3::Up()));
  // Turns the trailer about the pin, not its own centre: the centre goes to the pin minus the
  // rotated anchor, about 1.69 m to the side and 3.61 m back. The two anchors still meet, so the
  // hinge starts without a gap to pull shut.
  trailer->transform.SetLocalPosition(Vec3{0, 0, -2.2f} - Quat::AngleAxis(50, Vec3::Up()) * Vec3{0, 0, 2.2f});
  recovery->ForgetTrail();
  Run(1.0f);
  ASSERT_TRUE(hinge->acting());
  ASSERT_GE(recovery->trailSize(), 1);
  // Shows that the trail point was taken with the trailer swung, so the straight angle after the
  // reset cannot come from restoring that pose.
  ASSERT_GT(std::fabs(hinge->angle()), 30.0f) << "it stands swung at the trail point";
  const Vec3 start = recovery->trailPoint(0).position;
  Overturn({6, 0, 8});
  ASSERT_TRUE(recovery->RequestReset());
  Run(1.1f);
  ASSERT_FALSE(recovery->pending());
  EXPECT_LT(Flat(Pose().position(), start), 0.05f);
  EXPECT_LT(std::fabs(hinge->angle()), 2.0f) << "straight behind";
  EXPECT_LT(Distance(trailer->transform.TransformPoint(hinge->anchor), Pose().TransformPoint(hinge->connectedAnchor)),
            0.05f) << "on the pin";
  EXPECT_GT(trailer->transform.up().y, 0.95f) << "upright on its wheels";
  // Another second gives any leftover strain or spin in the joint time to show as movement.
  Run(1.0f);
  EXPECT_LT(trailerBody->velocity().Length(), 0.2f) << "settled, not swinging on";
  EXPECT_LT(std::fabs(hinge->angle()), 2.0f);
}

}  // namespace
