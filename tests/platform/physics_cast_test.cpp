/*
 * Casts rays and lines into small scenes and checks what is hit, where, and what the hit record
 * holds after a miss. The scenes are placed so that each distance can be read off the box sizes,
 * for instance a box of size 2 at z = 5 has its near face at z = 4. Most tests cast without
 * stepping first, so a query has to see colliders as they were just created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/sphere_collider.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// Exact comparison is intended: a cleared record holds true zeros, not small numbers.
bool IsZero(const RaycastHit& h) {
  return h.point == Vec3{} && h.normal == Vec3{} && h.distance == 0 && h.collider == nullptr;
}

// Fills a record with values no miss may leave behind, so a query that forgets to clear it is
// caught. The collider pointer is only a non-null marker and must not be followed.
RaycastHit Dirty() {
  RaycastHit h;
  h.point = {1, 2, 3};
  h.normal = {0, 1, 0};
  h.distance = 7;
  h.collider = reinterpret_cast<Collider*>(&h);
  return h;
}

struct MaskCase {
  const char* name;
  int layer;
  uint32_t mask;
  bool onBody;
  bool hits;
};

class RaycastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, HitsOnlyLayersInTheMask) {
  const MaskCase& c = GetParam();
  GameObject* target = Box("Target", {0, 0, 5}, {2, 2, 2}, false);
  // The layer is set after the collider was added and no step follows, so the ray must go by the
  // layer the object has now.
  target->layer = c.layer;
  if (c.onBody) Body(target, true);
  RaycastHit hit = Dirty();
  bool got = physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, c.mask);
  EXPECT_EQ(got, c.hits);
  if (c.hits) {
    EXPECT_EQ(hit.collider, target->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  } else {
    EXPECT_TRUE(IsZero(hit)) << "a miss leaves the record cleared";
  }
}

// Layer 31 uses the top bit of the 32-bit mask. The excluded body is on layer 5 with only bit 4
// set, which would catch a shift that is off by one.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastMaskTest,
                         ::testing::Values(MaskCase{"DefaultLayerEverything", 0, LayerMask::kEverything, false, true},
                                           MaskCase{"LayerInMask", 12, LayerMask::Of(12) | LayerMask::Of(3), false, true},
                                           MaskCase{"LayerExcluded", 12, ~LayerMask::Of(12), false, false},
                                           MaskCase{"TopLayer", 31, LayerMask::Of(31), true, true},
                                           MaskCase{"BodyLayerExcluded", 5, LayerMask::Of(4), true, false},
                                           MaskCase{"EmptyMask", 0, LayerMask::kNothing, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayMissesBeyondRangeAndFromInside) {
  Box("Wall", {0, 0, 5}, {2, 2, 2}, false);
  RaycastHit hit = Dirty();
  // The near face is at 4, so a range of 3.9 ends just short of it.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, hit));
  EXPECT_TRUE(IsZero(hit));
  EXPECT_FALSE(physics.Raycast({0, 0, 5}, {0, 0, 1}, 10, hit)) << "a ray starting inside does not hit that shape";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 10, hit)) << "no direction";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, std::nanf(""), 1}, 10, hit)) << "not a direction";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, -1, hit)) << "no range";
  EXPECT_TRUE(IsZero(hit));
}

TEST_F(PhysicsTest, TriggersCountOnlyWhenAsked) {
  Box("Zone", {0, 0, 3}, {2, 2, 2}, true);
  Box("Wall", {0, 0, 8}, {2, 2, 2}, false);
  RaycastHit hit;
  // The zone spans z from 2 to 4 and the wall from 7 to 9, so the ray crosses the zone first and
  // must pass through it.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, LayerMask::kEverything, true));
  EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  // Starts at the zone's centre, so even with triggers included the wall is the first hit.
  ASSERT_TRUE(physics.Raycast({0, 0, 3}, {0, 0, 1}, 20, hit, LayerMask::kEverything, true));
  EXPECT_EQ(hit.collider->gameObject()->name, "Wall") << "from inside the zone, the zone is not hit";
}

TEST_F(PhysicsTest, ChildMovedOnItsBodyIsFollowed) {
  GameObject* cart = world.CreateObject("Cart");
  Body(cart, true);
  GameObject* bin = Box("Bin", {0, 0, 0}, {1, 1, 1}, false, cart);
  Step();
  bin->transform.SetLocalPosition({0, 0, 4});
  // The step carries the child's new local position into the body's shape before the rays are
  // cast.
  Step();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({5, 0, 4}, {-1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Bin");
  // The second ray crosses the place the bin has left, which must be empty now.
  EXPECT_FALSE(physics.Raycast({5, 0, 0}, {-1, 0, 0}, 10, hit));
}

TEST_F(PhysicsTest, GroundAndSphereHits) {
  world.CreateObject("Ground")->AddComponent<GroundCollider>();
  GameObject* ball = world.CreateObject("Ball");
  ball->transform.SetPosition({4, 1, 0});
  ball->AddComponent<SphereCollider>()->radius = 1;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 3, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ball");
  // The ball's centre is at x = 4 and its radius is 1, so its surface meets the ray at x = 3.
  EXPECT_NEAR(hit.point.x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, LinecastStopsAtItsEnd) {
  Box("Post", {0, 0, 5}, {1, 1, 1}, false);
  RaycastHit hit = Dirty();
  // The post's near face is at 4.5. A line ending at z = 4 stops before it, while one to z = 6
  // hits at 4.5.
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 4}, hit));
  EXPECT_TRUE(IsZero(hit));
  ASSERT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(physics.Linecast({0, 0, 6}, {0, 0, 9}, hit)) << "the post is behind the start";
  // Start and end coincide, so there is no direction to cast in and the answer is a miss.
  EXPECT_FALSE(physics.Linecast({1, 1, 1}, {1, 1, 1}, hit));
}

}  // namespace
