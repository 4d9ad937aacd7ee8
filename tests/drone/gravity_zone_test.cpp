// Gravity zones: entering turns gravity to world +z, leaving restores it, and the hover model
// then takes world -z as up for its lift, its levelling and its pitch rule.

#include "drone/gravity_rotator.h"
#include "drone/hover_orientation.h"
#include "drone/movement_engine.h"
#include "drone_fixture.h"
#include "platform/physics/box_collider.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

const Vec3 kStandard{0, -9.81f, 0};
const Vec3 kTurned{0, 0, 9.81f};

class GravityZoneTest : public DroneTest {
 protected:
  GravityZoneTest() {
    GameObject* z = world.CreateObject("GravityZone");
    z->AddComponent<BoxCollider>()->isTrigger = true;
    zone = z->AddComponent<GravityRotator>();
    a = world.CreateObject("A")->AddComponent<BoxCollider>();
    b = world.CreateObject("B")->AddComponent<BoxCollider>();
  }
  ~GravityZoneTest() override { physics.SetGravity(kStandard); }
  static void ExpectGravity(const Vec3& g, const Vec3& want) {
    EXPECT_NEAR(g.x, want.x, 1e-5f);
    EXPECT_NEAR(g.y, want.y, 1e-5f);
    EXPECT_NEAR(g.z, want.z, 1e-5f);
  }
  GravityRotator* zone;
  BoxCollider *a, *b;
};

TEST_F(GravityZoneTest, EnteringTurnsGravityAndLeavingRestoresIt) {
  zone->OnTriggerEnter(*a);
  ExpectGravity(physics.gravity(), kTurned);
  zone->OnTriggerExit(*a);
  ExpectGravity(physics.gravity(), kStandard);
}

TEST_F(GravityZoneTest, AnyLeavingRestoresGravityEvenWithAnotherStillInside) {
  zone->OnTriggerEnter(*a);
  zone->OnTriggerEnter(*b);
  zone->OnTriggerExit(*a);
  ExpectGravity(physics.gravity(), kStandard);
}

TEST_F(GravityZoneTest, ABodyDrivenIntoTheZoneTurnsGravity) {
  zone->transform().SetPosition({0, 5, 10});
  zone->gameObject()->GetComponent<BoxCollider>()->size = {4, 4, 4};
  Rigidbody* body = Body({0, 5, 0});
  body->SetKinematic(true);
  Step();
  for (int i = 0; i < 50 && physics.gravity().z == 0.0f; ++i) {
    body->transform().SetPosition(body->transform().position() + Vec3{0, 0, 0.5f});
    Step();
  }
  ExpectGravity(physics.gravity(), kTurned);
}

// A wall at z = 5 facing -z stands in for the ground while gravity points along +z.
TEST_F(GravityZoneTest, TheHoverModelTakesWorldMinusZAsUp) {
  GameObject* wall = world.CreateObject("Wall");
  wall->transform.SetPosition({0, 0, 5});
  wall->transform.SetRotation(Quat::Euler(-90, 0, 0));  // its up axis is world -z
  ASSERT_NEAR(wall->transform.up().z, -1.0f, 1e-4f);
  wall->AddComponent<GroundCollider>();
  Rigidbody* body = Body({0, 50, 4});
  Settle(body);
  zone->OnTriggerEnter(*a);

  // Lift: an engine 1 m from the wall, with its up axis away from it, pushes along -z.
  HoverEngine* engine = Engine(body, {0, 0, 0});
  engine->transform().SetRotation(Quat::Euler(-90, 0, 0));
  engine->FixedUpdate();
  EXPECT_NEAR(engine->Power(), 0.25f, 1e-3f);
  EXPECT_NEAR(Force(body).z, -1000.0f, 0.5f);
  Clear(body);

  // Levelling: an unturned drone has its nose along +z, straight "down": it is pitched up.
  auto* orientation = drone->AddComponent<HoverOrientation>();
  orientation->Level();
  EXPECT_NEAR(LocalTorque(body).x, -90.0f * orientation->PitchCompensationTorque, 0.5f);
  Clear(body);

  // Pitch rule: the nose points along -z (straight "up"), so forward thrust is cut by 1 + 10.
  body->transform().SetRotation(Quat::Euler(0, 180, 0));
  auto* movement = drone->AddComponent<MovementEngine>();
  movement->Start();
  movement->Thrust = 1;
  movement->FixedUpdate();
  EXPECT_NEAR(Force(body).z / body->mass, -20.0f / 11.0f, 1e-3f);
}

}  // namespace
