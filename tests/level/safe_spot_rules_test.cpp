// The rig a reset would put down: a part that swings on a hinge counts as straight behind, as the
// reset puts it, whatever angle it hangs at when the reset is asked for.

#include <gtest/gtest.h>

#include "level/safe_spot_rules.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

using namespace furrow;

namespace {

TEST(SafeSpotRules, AHingedPartCountsStraightBehind) {
  World world;
  GameObject* vehicle = world.CreateObject("Vehicle");
  auto* body = vehicle->AddComponent<Rigidbody>();
  vehicle->AddComponent<BoxCollider>()->size = {2, 1, 4};
  GameObject* trailer = world.CreateObject("Trailer", vehicle);
  trailer->transform.SetLocalPosition({0, 0, -5});
  trailer->AddComponent<Rigidbody>();
  trailer->AddComponent<BoxCollider>()->size = {2, 1, 4};
  auto* hinge = trailer->AddComponent<HingeJoint>();
  hinge->connectedBody = body;
  hinge->anchor = {0, 0, 3};
  hinge->connectedAnchor = {0, 0, -2};

  SafeSpotRules rules;
  const Bounds straight = rules.RigBounds(*vehicle);
  EXPECT_NEAR(straight.min().z, -7.0f, 1e-4f);
  EXPECT_NEAR(straight.max().x, 1.0f, 1e-4f);
  // Swung 60 degrees round its pin.
  trailer->transform.SetLocalRotation(Quat::AngleAxis(60, Vec3::Up()));
  trailer->transform.SetLocalPosition(Vec3{0, 0, -2} - Quat::AngleAxis(60, Vec3::Up()) * Vec3{0, 0, 3});
  ASSERT_NEAR(hinge->angle(), 60.0f, 1e-3f);
  const Bounds swung = rules.RigBounds(*vehicle);
  EXPECT_LT(Distance(swung.min(), straight.min()), 1e-3f);
  EXPECT_LT(Distance(swung.max(), straight.max()), 1e-3f);
  // Without the hinge the part counts where it hangs.
  hinge->connectedBody = nullptr;
  EXPECT_LT(rules.RigBounds(*vehicle).min().x, -4.0f);
}

}  // namespace
