// The raycast rig under both vehicle behaviours: when it builds the vehicle (and again), when it
// builds nothing, how it holds a freeze, and how it counts the wheels on the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/raycast_rig.h"

using namespace furrow;

namespace {

constexpr float kStep = 0.02f;
// Rest length handed to each wheel. The freeze test compares the suspension with this same
// constant, so both must keep using it.
constexpr float kRest = 0.3f;

// Holds a rig as the vehicle behaviours do, and writes down what the rig asked of it.
class RigOwner : public Behaviour {
 public:
  // Both callbacks capture this, so the owner must stay at one address for as long as the rig can
  // call them. The rig is also the first member, built before wheels and the counters get their
  // initial values, so neither callback may run during construction.
  RigOwner()
      : rig([this](float dt) { Step(dt); },
            [this](RaycastVehicle& vehicle, const Rigidbody& body) {
              ++mounts;
              // The low bit of the index picks the side and the first two indices go in front: 0
              // is (-0.8, 1.0), 1 is (0.8, 1.0), 2 is (-0.8, -1.0) and 3 is (0.8, -1.0) in x and
              // z. With wheels at 2, just the front pair is mounted. Subtracting the centre of
              // mass makes the positions relative to it.
              for (int i = 0; i < wheels; ++i)
                vehicle.AddWheel(Vec3{i % 2 ? 0.8f : -0.8f, -0.2f, i < 2 ? 1.0f : -1.0f} - body.centerOfMass, kRest,
                                 0.4f, false);
            }) {}

  // Ensure is asked on every fixed step, so a test only has to change wheels or the body and tick.
  // The count must not be negative, since the cast would turn it into a huge size.
  void FixedUpdate() override { built = rig.Ensure(*this, static_cast<size_t>(wheels)); }

  void Step(float dt) {
    // Counted before the guard, so a test can tell a step that was held back from one that did not
    // come at all.
    ++steps;
    if (!rig.vehicle() || rig.Frozen()) return;
    ++applied;
    rig.Update(dt);
  }

  RaycastRig rig;
  int wheels = 4;
  int mounts = 0;
  int steps = 0;
  int applied = 0;
  bool built = false;
};

class RaycastRigTest : public ::testing::Test {
 protected:
  // Only the ground is made here. Each test adds the PhysicsWorld itself, because one of the
  // missing-part cases has to run without it.
  void SetUp() override { world.CreateObject("Ground")->AddComponent<GroundCollider>(); }

  RigOwner* MakeRig(bool withBody = true) {
    GameObject* o = world.CreateObject("Cart");
    o->transform.SetPosition({0, 0.8f, 0});
    o->AddComponent<BoxCollider>()->size = {1.6f, 0.6f, 2.4f};
    if (withBody) o->AddComponent<Rigidbody>()->mass = 300.0f;
    return o->AddComponent<RigOwner>();
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kStep);
  }

  World world;
};

TEST_F(RaycastRigTest, BuildsOnceAndAgainOnlyWhenTheWheelsOrTheBodyChange) {
  world.AddSystem<PhysicsWorld>();
  RigOwner* owner = MakeRig();
  Run(5);
  ASSERT_TRUE(owner->built);
  // Five ticks and a single mount: asking again with the same body and wheel count builds nothing
  // new.
  EXPECT_EQ(owner->mounts, 1);
  ASSERT_NE(owner->rig.vehicle(), nullptr);
  EXPECT_EQ(owner->rig.vehicle()->wheelCount(), 4);
  EXPECT_GT(owner->applied, 0) << "the rig steps its owner inside the physics";

  owner->wheels = 2;
  Run(1);
  EXPECT_EQ(owner->mounts, 2);
  EXPECT_EQ(owner->rig.vehicle()->wheelCount(), 2);

  // A new body on the object (the allocator may well put it where the old one was): the old
  // vehicle goes with the old body.
  Rigidbody* old = owner->rig.body();
  world.Destroy(old);
  // The destroy gets a tick of its own before the replacement is added, so the two bodies do not
  // change places within one frame.
  Run(1);
  Rigidbody* fresh = owner->gameObject()->AddComponent<Rigidbody>();
  Run(2);
  EXPECT_EQ(owner->rig.body(), fresh);
  // The count is what proves the rebuild. The addresses alone could match even for a stale vehicle
  // if the new body landed in the old one's memory.
  EXPECT_EQ(owner->mounts, 3);
  ASSERT_NE(owner->rig.vehicle(), nullptr);
  EXPECT_EQ(&owner->rig.vehicle()->chassis(), fresh);
}

// One row per absent part; the other two parts are present, so a failure points at the part named
// by what.
struct Missing {
  const char* what;
  bool physics, body;
  int wheels;
};

class RaycastRigMissingTest : public RaycastRigTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(RaycastRigMissingTest, BuildsNothingAndCountsNoWheels) {
  const Missing& m = GetParam();
  if (m.physics) world.AddSystem<PhysicsWorld>();
  RigOwner* owner = MakeRig(m.body);
  owner->wheels = m.wheels;
  Run(5);
  EXPECT_FALSE(owner->built);
  EXPECT_EQ(owner->mounts, 0);
  EXPECT_EQ(owner->rig.vehicle(), nullptr);
  EXPECT_EQ(owner->steps, 0);
  EXPECT_EQ(owner->rig.groundedWheels(), 0);
  EXPECT_TRUE(owner->rig.Frozen()) << "with nothing built there is nothing to apply";
}

// The lambda turns what into the test's name suffix, so each entry must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Parts, RaycastRigMissingTest,
                         ::testing::Values(Missing{"NoPhysics", false, true, 4}, Missing{"NoBody", true, false, 4},
                                           Missing{"NoWheels", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RaycastRigTest, CountsTheGroundedWheelsAndForgetsThemOnTeardown) {
  world.AddSystem<PhysicsWorld>();
  RigOwner* owner = MakeRig();
  Run(50);
  EXPECT_EQ(owner->rig.groundedWheels(), 4);
  // Read back with no tick in between: the teardown itself clears the count and the vehicle.
  owner->rig.Teardown();
  EXPECT_EQ(owner->rig.groundedWheels(), 0);
  EXPECT_EQ(owner->rig.vehicle(), nullptr);
}

TEST_F(RaycastRigTest, AFreezeAppliesNothingAndTheReleasePutsTheSuspensionAtRest) {
  world.AddSystem<PhysicsWorld>();
  RigOwner* owner = MakeRig();
  Run(50);
  ASSERT_EQ(owner->rig.groundedWheels(), 4);
  RaycastVehicle* vehicle = owner->rig.vehicle();
  // A precondition for the check after the release: if the spring already stood at its rest
  // length, that check would pass without anything having been reset.
  ASSERT_GT(std::fabs(vehicle->suspensionLength(0) - kRest), 0.01f) << "standing, the spring is pressed in";

  owner->rig.body()->SetKinematic(true);
  const int applied = owner->applied;
  const int steps = owner->steps;
  Run(10);
  EXPECT_GT(owner->steps, steps);
  EXPECT_EQ(owner->applied, applied) << "nothing applied while held";
  EXPECT_TRUE(owner->rig.Frozen());

  owner->rig.body()->SetKinematic(false);
  // No tick passes after the release, so the suspension must be back at its rest length once
  // Frozen has answered, without waiting for a physics step.
  EXPECT_FALSE(owner->rig.Frozen());
  EXPECT_FLOAT_EQ(vehicle->suspensionLength(0), kRest);
  EXPECT_FALSE(owner->rig.Frozen()) << "released, it stays released";
}

}  // namespace
