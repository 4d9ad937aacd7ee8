// What the tractor tows on its hitch pin, the transport trailer and the water tank: each follows
// on a turn and swings within its limit without ever reaching into the tractor, comes straight
// again behind it, and holds still while frozen. In the level, the settling freezes the trailer
// and getting in releases it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "farming/machine_state.h"
#include "farming/tractor_trigger.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/core/angles.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/gameplay_scene.h"
#include "scenes/tractor_builder.h"
#include "scenes/tractor_catalog.h"
#include "vocabulary/save_keys.h"
#include "vocabulary/tags.h"

using namespace furrow;

namespace {

constexpr float kStep = 1.0f / 60.0f;

float HeadingOf(const GameObject& o) {
  const Vec3 f = o.transform.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// Whether two solid boxes reach into each other seen from above (they stand at the same height).
bool OverlapFromAbove(const BoxCollider& a, const BoxCollider& b) {
  auto corners = [](const BoxCollider& c, Vec3 out[4]) {
    const Transform& t = c.gameObject()->transform;
    const Vec3 h = c.size * 0.5f;
    for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(c.center + Vec3{i & 1 ? h.x : -h.x, 0, i & 2 ? h.z : -h.z});
  };
  Vec3 pa[4], pb[4];
  corners(a, pa);
  corners(b, pb);
  const Vec3 axes[4] = {pa[1] - pa[0], pa[2] - pa[0], pb[1] - pb[0], pb[2] - pb[0]};
  for (const Vec3& axis : axes) {
    float loA = 1e30f, hiA = -1e30f, loB = 1e30f, hiB = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const float s = pa[i].x * axis.x + pa[i].z * axis.z, u = pb[i].x * axis.x + pb[i].z * axis.z;
      loA = std::min(loA, s), hiA = std::max(hiA, s), loB = std::min(loB, u), hiB = std::max(hiB, u);
    }
    if (hiA < loB || hiB < loA) return false;
  }
  return true;
}

// One catalogue tractor on open ground with the thing it tows, as the game's levels hitch it.
struct Rig {
  const char* what;
  bool heaviest;  // the heaviest tractor of the catalogue, or the first one
  float limit;    // how far it may swing either way, degrees
};

class TowedRigTest : public ::testing::TestWithParam<Rig> {
 protected:
  void SetUp() override {
    world.AddSystem<PhysicsWorld>();
    world.CreateObject("Ground")->AddComponent<GroundCollider>();
    const std::vector<TractorData> catalogue = TractorCatalog::Load(FURROW_DATA_DIR "/tractors.json");
    size_t pick = 0;
    if (GetParam().heaviest)
      for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].mass > catalogue[pick].mass) pick = i;
    tractor = TractorBuilder::Prefabs(catalogue)[pick].Instantiate(world);
    controller = tractor->GetComponent<VehicleController>();
    body = tractor->GetComponent<BoxCollider>();
    MachineState* machines = tractor->GetComponent<MachineState>();
    if (std::string(GetParam().what) == "Trolly") {
      towed = machines->Trolly.Get();
      level::SetKinematic(machines->Trolly, false);
      level::Show(machines->Trolly);
    } else {
      machines->MachineToConnect = GetParam().what;
      machines->ConnectMachine();
      towed = machines->currentMachine.Get();
    }
    ASSERT_NE(towed, nullptr);
    hinge = towed->GetComponent<HingeJoint>();
    towedBox = towed->GetComponent<BoxCollider>();
    ASSERT_NE(hinge, nullptr);
    ASSERT_NE(towedBox, nullptr);
    Run(1.0f);  // settles on its wheels
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
      world.Tick(kStep);
      Watch();
    }
  }
  // Drives at about `kmh` with the wheel at `steer` (-1 full left, 1 full right), as a careful
  // driver does.
  void Drive(float seconds, float steer, float kmh) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
      controller->SetInput(controller->speed() < kmh ? 0.6f : 0.0f, 0, steer, false);
      world.Tick(kStep);
      Watch();
    }
  }
  void Watch() {
    const float heading = HeadingOf(*tractor);
    turned += angles::DeltaAngle(lastHeading, heading);
    lastHeading = heading;
    widest = std::max(widest, std::fabs(hinge->angle()));
    const Vec3 pin = tractor->transform.TransformPoint(hinge->connectedAnchor);
    worstGap = std::max(worstGap, (towed->transform.TransformPoint(hinge->anchor) - pin).Length());
    overlapped = overlapped || OverlapFromAbove(*towedBox, *body);
  }

  World world;
  GameObject* tractor = nullptr;
  GameObject* towed = nullptr;
  VehicleController* controller = nullptr;
  BoxCollider* body = nullptr;
  BoxCollider* towedBox = nullptr;
  HingeJoint* hinge = nullptr;
  float widest = 0.0f, worstGap = 0.0f;
  float turned = 0.0f, lastHeading = 0.0f;  // degrees the tractor has turned, all told
  bool overlapped = false;
};

TEST_P(TowedRigTest, FollowsAndSwingsOnATurnWithinItsLimitClearOfTheTractor) {
  ASSERT_TRUE(hinge->acting());
  EXPECT_FALSE(towed->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_LT(widest, 2.0f) << "stands straight behind the tractor";
  controller->StartEngine();
  Drive(3, 0, 10);
  widest = 0;
  turned = 0;
  Drive(8, 1, 10);  // full lock to the right at a walking pace and a half
  std::printf("[ swing    ] %s behind a %.0f kg tractor: %.1f degrees at most (limit %.0f) in a %.0f degree turn\n",
              GetParam().what, tractor->GetComponent<Rigidbody>()->mass, widest, GetParam().limit, turned);
  EXPECT_GT(turned, 180.0f) << "the tractor went round";
  EXPECT_GT(widest, 15.0f) << "it swings on the turn";
  EXPECT_LE(widest, GetParam().limit + 3.0f);
  Drive(6, 0, 10);
  EXPECT_LT(std::fabs(hinge->angle()), 8.0f) << "straight again behind the tractor";
  EXPECT_LT(worstGap, 0.1f) << "the drawbar stayed on the pin";
  EXPECT_FALSE(overlapped) << "never reached into the tractor";
  EXPECT_GT(towed->transform.up().y, 0.98f) << "upright on its wheels";
}

TEST_P(TowedRigTest, FrozenItHoldsAndReleasedItSwingsFree) {
  Rigidbody* rb = towed->GetComponent<Rigidbody>();
  const Ref<GameObject> rig(tractor), ref(towed);
  // Frozen with the tractor, as the level holds them: a shove moves nothing.
  level::SetKinematic(rig, true);
  level::SetKinematic(ref, true);
  const Vec3 at = towed->transform.position();
  const float angle = hinge->angle();
  rb->SetAngularVelocity({0, 4.0f, 0});
  rb->AddForce({3000, 0, 0}, ForceMode::Impulse);
  Run(1.0f);
  EXPECT_EQ(towed->transform.position(), at);
  EXPECT_FLOAT_EQ(hinge->angle(), angle);
  // Released behind the frozen tractor, the same shove swings it on its pin.
  level::SetKinematic(ref, false);
  rb->SetAngularVelocity({0, 4.0f, 0});
  Run(0.5f);
  EXPECT_GT(hinge->angle() - angle, 1.0f) << "the tyres grip, but it turns";
  EXPECT_LT(worstGap, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Hitched, TowedRigTest,
                         ::testing::Values(Rig{"Trolly", false, 65}, Rig{"Trolly", true, 65}, Rig{"Watering", false, 50}),
                         [](const ::testing::TestParamInfo<Rig>& i) {
                           return std::string(i.param.what) + (i.param.heaviest ? "OnTheHeaviest" : "OnTheFirst");
                         });

// The transport level's own steps: the trailer settles with the tractor and is frozen with it,
// and getting in releases both, on one hinge.
TEST(TowedRigLevel, SettlingFreezesTheTrailerAndGettingInReleasesIt) {
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
  world.SetDiagnostics(&diagnostics);
  world.SetStore(&store);
  world.AddSystem<InputSystem>();
  world.AddSystem<PhysicsWorld>();
  SceneManager& scenes = world.AddSystem<SceneManager>(world);
  store.SetInt(keys::SELECTEDLEVEL, 3);
  scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps());
  ASSERT_TRUE(scenes.StartAt(GameplayScene::kName));
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Tick(kStep);
  };
  run(0.1f);
  GameObject* trailer = MachineState::instance->Trolly.Get();
  ASSERT_NE(trailer, nullptr);
  Rigidbody* rb = trailer->GetComponent<Rigidbody>();
  EXPECT_FALSE(rb->isKinematic()) << "settling under physics";
  EXPECT_TRUE(trailer->GetComponent<HingeJoint>()->acting());
  run(1.2f);
  EXPECT_TRUE(rb->isKinematic()) << "frozen with the tractor after a second";
  const Vec3 at = trailer->transform.position();
  run(1.0f);
  EXPECT_EQ(trailer->transform.position(), at);

  for (int i = 0; i < 3 && world.Find("InstructionsNextBtn"); ++i) Button::Find(world, "InstructionsNextBtn")->Click();
  GameObject* farmer = GameplayManager::instance->PlayerFarmer.Get();
  ASSERT_NE(farmer, nullptr);
  ASSERT_EQ(farmer->tag, tag::FarmerCollider);
  Collider* feet = farmer->GetComponent<Collider>();
  ASSERT_NE(feet, nullptr);
  LevelScript::instance->TractorTrigger->GetComponent<TractorTrigger>()->OnTriggerEnter(*feet);
  EXPECT_FALSE(rb->isKinematic()) << "getting in releases the trailer";
  EXPECT_FALSE(GameplayManager::instance->CurrentTractor->GetComponent<Rigidbody>()->isKinematic());
  run(0.2f);
  EXPECT_TRUE(trailer->GetComponent<HingeJoint>()->acting());
  world.SetStore(nullptr);
}

}  // namespace
