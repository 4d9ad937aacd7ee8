// The hitching rule the cue shows: backing straight on from where the hitch is, does it reach the
// hitching point's volume within the reach?

#include <gtest/gtest.h>

#include <ostream>

#include "farming/hitch_reach.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

using namespace furrow;

namespace {

struct ReachCase {
  const char* name;
  Vec3 hitch;
  float backYaw;  // the way the tractor backs, degrees (180 = towards -z)
  float volumeYaw;
  bool willHitch;
  float angle;  // expected level angle to the coupling, degrees
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

// A hitching point 3 x 2 x 6 m at z = 10 and the machine's coupling just in front of it; the
// hitch box reaches 0.4 m round its centre; twelve metres back count.
constexpr Vec3 kVolumeCentre{0, 1, 10};
constexpr Vec3 kCoupling{0, 0.5f, 10};

const ReachCase kCases[] = {
    {"lined up straight behind", {0, 0.8f, 20}, 180, 0, true, 0},
    {"a metre aside, still over the volume", {1.0f, 0.8f, 18}, 180, 0, true, 7.13f},
    {"lined up but twelve metres short", {0, 0.8f, 25.5f}, 180, 0, false, 0},
    {"backing at thirty degrees off", {0, 0.8f, 20}, 150, 0, false, 30},
    {"parallel, four metres aside", {4, 0.8f, 15}, 180, 0, false, 38.66f},
    {"facing the volume, backing away", {0, 0.8f, 20}, 0, 0, false, 180},
    {"turned volume is wide across", {2.5f, 0.8f, 20}, 180, 90, true, 14.04f},
    {"already touching", {0, 0.8f, 12.5f}, 180, 0, true, 0},
};

class HitchReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(HitchReachTest, GreenOnlyWhereBackingStraightOnHitches) {
  const ReachCase& c = GetParam();
  const HitchReach::Volume volume{kVolumeCentre, Quat::Euler(0, c.volumeYaw, 0), {1.5f, 1.0f, 3.0f}};
  const Vec3 back = Quat::Euler(0, c.backYaw, 0) * Vec3::Forward();
  const HitchReach::Verdict v = HitchReach::Judge(c.hitch, back, 0.4f, volume, kCoupling, HitchReach::kReach);
  EXPECT_EQ(v.willHitch, c.willHitch);
  EXPECT_NEAR(v.angle, c.angle, 0.05f);
  Vec3 flat = kCoupling - c.hitch;
  flat.y = 0;
  EXPECT_NEAR(v.distance, flat.Length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitchReachTest, ::testing::ValuesIn(kCases));

// The volume is read from the hitching point's own box: centre, turn and scale of its object.
TEST(HitchReach, TheVolumeIsTheHitchingPointsOwnBox) {
  World world;
  GameObject* point = world.CreateObject("ConnectorTrigger");
  point->transform.SetPosition({5, 0, 5});
  point->transform.SetRotation(Quat::Euler(0, 90, 0));
  point->transform.SetLocalScale({2, 1, 1});
  auto* box = point->AddComponent<BoxCollider>();
  box->size = {3, 2, 3};
  box->center = {0, 1, 1};
  const HitchReach::Volume v = HitchReach::VolumeOf(*box);
  EXPECT_NEAR(v.centre.x, 6, 1e-4f);
  EXPECT_NEAR(v.centre.y, 1, 1e-4f);
  EXPECT_NEAR(v.centre.z, 5, 1e-4f);
  EXPECT_NEAR(v.half.x, 3, 1e-4f);
  EXPECT_NEAR(v.half.z, 1.5f, 1e-4f);
  // Backing along -x from eight metres off its long side meets it; from the side it does not.
  EXPECT_TRUE(HitchReach::Judge({16, 0.8f, 5}, -Vec3::Right(), 0.4f, v, v.centre, HitchReach::kReach).willHitch);
  EXPECT_FALSE(HitchReach::Judge({16, 0.8f, 12}, -Vec3::Right(), 0.4f, v, v.centre, HitchReach::kReach).willHitch);
}

}  // namespace
