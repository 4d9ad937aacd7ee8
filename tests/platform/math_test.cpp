/*
 * Checks the angle helpers, quaternions and vector products against values worked out by hand. The
 * angle tests feed degrees into small tables and compare single floats; the rotation tests turn
 * axis vectors and compare where they land, which fixes both the left-handed frame and the order
 * of turns. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/core/angles.h"
#include "platform/core/math.h"

using namespace furrow;

namespace {

// Compares axis by axis, so a failure shows which component is off. The tolerance is absolute,
// which suits the vectors of about unit length used here.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Angles, ClampAngleExamples) {
  struct Case { float angle, min, max, want; };
  const Case cases[] = {
      {-400, -80, 80, -40},  // -400 + 360
      {370, -80, 80, 10},    // 370 - 360
      {-730, -80, 80, -80},  // adds 360 once: -370, then clamped
      {45, -80, 80, 45},
      {100, -80, 80, 80},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(angles::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST(Angles, DeltaAngleIsShortestAndHalfOpen) {
  struct Case { float a, b, want; };
  // The result lies in (-180, 180]. From 350 to 10 the plain difference is -340, and one turn more
  // gives 20; from 0 to -180 the answer is +180, because the lower end is left out.
  const Case cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
                        {720, 30, 30}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(angles::DeltaAngle(c.a, c.b), c.want) << c.a << " -> " << c.b;
}

TEST(Angles, SignOfZeroIsPlusAndLerpClamps) {
  EXPECT_EQ(angles::Sign(0.0f), 1.0f);
  EXPECT_EQ(angles::Sign(-0.001f), -1.0f);
  EXPECT_FLOAT_EQ(angles::LerpClamped(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(angles::LerpClamped(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(angles::LerpClamped(2, 4, -1), 2);
}

TEST(Angles, RotateTowardsStopsAtTargetAndKeepsUnitLength) {
  Vec3 a = Vec3::Forward(), b = Vec3::Right();
  ExpectNear(angles::RotateTowards(a, b, 90), b);
  Vec3 half = angles::RotateTowards(a, b, 45);
  EXPECT_NEAR(half.Length(), 1, 1e-5);
  EXPECT_NEAR(Angle(half, a), 45, 1e-3);
  EXPECT_NEAR(Angle(half, b), 45, 1e-3);
}

TEST(Rotation, YawTurnsForwardToRightInTheLeftHandedFrame) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), -Vec3::Up());  // positive pitch looks down
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
  ExpectNear(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
}

TEST(Rotation, EulerRoundTrips) {
  // Pitches of 89 and 271 sit one degree from straight down and straight up, where yaw and roll
  // nearly merge.
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 120, 200}, {89, 10, 0}, {271, 33, 12}};
  for (const Vec3& e : cases) {
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    // Two angle triples can name one rotation; compare the rotations themselves.
    EXPECT_LT(Angle(q, Quat::Euler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
    // Within a quarter turn of level the triple itself must come back. DeltaAngle makes 300 and
    // -60 count as equal.
    if (e.x < 90 || e.x > 270) {
      EXPECT_NEAR(angles::DeltaAngle(back.x, e.x), 0, 0.05f);
      EXPECT_NEAR(angles::DeltaAngle(back.y, e.y), 0, 0.05f);
      EXPECT_NEAR(angles::DeltaAngle(back.z, e.z), 0, 0.05f);
    }
  }
}

TEST(Rotation, ZThenXThenYOrder) {
  // Applying roll, then pitch, then yaw by hand must equal Euler().
  Vec3 v{0.3f, -0.2f, 0.9f};
  // The rightmost factor acts on the vector first: roll 60, then pitch 25, then yaw 40.
  Quat byHand = Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(25, Vec3::Right()) * Quat::AngleAxis(60, Vec3::Forward());
  ExpectNear(Quat::Euler(25, 40, 60) * v, byHand * v);
}

TEST(Rotation, LookRotationSlerpAndRotateTowards) {
  Quat look = Quat::LookRotation({1, 0, 1});
  ExpectNear(look * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
  ExpectNear(look * Vec3::Up(), Vec3::Up());
  Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), a), 45, 1e-2);
  EXPECT_NEAR(Angle(Lerp(a, b, 2.0f), b), 0, 1e-2) << "t is clamped";
  EXPECT_NEAR(Angle(RotateTowards(a, b, 30), a), 30, 1e-2);
  // A step of 120 is more than the 90 left, so it must end on b and not pass it.
  EXPECT_NEAR(Angle(RotateTowards(a, b, 120), b), 0, 1e-2);
  ExpectNear(Quat::FromToRotation(Vec3::Forward(), Vec3::Up()) * Vec3::Forward(), Vec3::Up());
}

}  // namespace
