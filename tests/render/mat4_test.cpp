/*
 * Checks the matrices by where known points land in normalised device coordinates, where the
 * visible range is -1 to 1 on each axis. Perspective and view are tested together, since the
 * view's direction and the projection's signs must agree; model placement and the orthographic
 * matrix are tested on their own.
 */
#if FURROW_TEST_RENDER
#include "render/mat4.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

// The 3x4 product leaves out the perspective division, so it is done here by the point's own w,
// which must not be 0.
Vec3 Ndc(const Mat4& m, const Vec3& p) { return m.MultiplyPoint3x4(p) / m.W(p); }

TEST(Projection, KeepsTheGameFrameOnScreen) {
  // A camera at (0, 2, -10) looking along +z, as the game's frame has it.
  const Mat4 vp = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 100.0f) * Mat4::View({0, 2, -10}, Quat::Identity());
  struct Case {
    Vec3 world;
    const char* what;
    float x, y;  // sign expected on screen (0: centre)
  };
  const Case cases[] = {
      {{0, 2, 0}, "straight ahead", 0, 0},
      {{3, 2, 0}, "to the right", 1, 0},
      {{-3, 2, 0}, "to the left", -1, 0},
      {{0, 5, 0}, "above", 0, 1},
  };
  for (const Case& c : cases) {
    const Vec3 n = Ndc(vp, c.world);
    EXPECT_GT(vp.W(c.world), 0) << c.what;
    // Only the side of the centre matters; anything within 1e-4 counts as centred, so rounding
    // cannot fail a case.
    EXPECT_EQ(n.x > 1e-4f ? 1 : (n.x < -1e-4f ? -1 : 0), c.x) << c.what;
    EXPECT_EQ(n.y > 1e-4f ? 1 : (n.y < -1e-4f ? -1 : 0), c.y) << c.what;
  }
  // Checked on w itself, because dividing by a negative w would mirror the point and hide that it
  // is behind.
  EXPECT_LT(vp.W({0, 2, -20}), 0) << "behind the camera";
  // The camera stands at z = -10, so the near plane at 0.5 is z = -9.5 and the far plane at 100 is
  // z = 90.
  EXPECT_NEAR(Ndc(vp, {0, 2, -9.5f}).z, -1.0f, 1e-4f) << "near plane";
  EXPECT_NEAR(Ndc(vp, {0, 2, 90}).z, 1.0f, 1e-4f) << "far plane";
  EXPECT_LT(Ndc(vp, {0, 2, 0}).z, Ndc(vp, {0, 2, 20}).z) << "depth grows with distance";
}

TEST(Projection, AYawedCameraSeesWhatItsForwardPointsAt) {
  // Turned 90 degrees about y, forward is +x in the game frame; its right is -z.
  const Quat q = Quat::Euler(0, 90, 0);
  const Mat4 vp = Mat4::Perspective(60, 1, 0.3f, 50) * Mat4::View({0, 0, 0}, q);
  const Vec3 ahead = Ndc(vp, q * Vec3::Forward() * 10.0f);
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  EXPECT_NEAR(ahead.y, 0, 1e-4f);
  EXPECT_GT(Ndc(vp, q * Vec3::Forward() * 10.0f + q * Vec3::Right() * 2.0f).x, 0.1f);
}

TEST(Projection, TrsPlacesAModelPoint) {
  const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
  const Vec3 p = m.MultiplyPoint3x4({0, 0, 1});  // forward, scaled by 2, turned onto +x
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  // Half width 10, half height 5, depth 1 to 21: the corner (10, -5) lands on (1, -1).
  const Mat4 o = Mat4::Orthographic(10, 5, 1, 21);
  EXPECT_NEAR(o.MultiplyPoint3x4({10, -5, 1}).x, 1, 1e-5f);
  EXPECT_NEAR(o.MultiplyPoint3x4({10, -5, 1}).y, -1, 1e-5f);
  EXPECT_NEAR(o.MultiplyPoint3x4({0, 0, 1}).z, -1, 1e-5f);
  EXPECT_NEAR(o.MultiplyPoint3x4({0, 0, 21}).z, 1, 1e-5f);
}

}  // namespace
}  // namespace furrow
#endif
