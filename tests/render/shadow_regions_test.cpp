#include "render/shadow_regions.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(ShadowRegions, ACircleMarksTheTexelsItCoversAndAFewRoundIt) {
  ShadowRegions r;
  r.Reset(100);
  EXPECT_TRUE(r.empty());
  r.MarkCircle(0, 0, 0.1f);  // the middle, 5 texels each way
  ASSERT_EQ(r.size(), 1u);
  EXPECT_LE(r[0].x0, 45);
  EXPECT_GE(r[0].x1, 55);
  EXPECT_GT(r[0].x0, 40);
  EXPECT_LT(r[0].x1, 60);
  r.MarkCircle(-1, 1, 0.1f);  // a corner: clipped to the map
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].x0, 0);
  EXPECT_EQ(r[1].y1, 100);
  r.MarkCircle(5, 5, 0.1f);  // off the map: nothing
  EXPECT_EQ(r.size(), 2u);
}

TEST(ShadowRegions, TouchingMarksGrowOneRectangleAndTooManyAreJoined) {
  ShadowRegions r;
  r.Reset(1000);
  r.Mark({10, 10, 20, 20});
  r.Mark({20, 10, 30, 20});  // touches: the first grows
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].x1, 30);
  const ShadowRegions::Rect apart[] = {{100, 100, 110, 110}, {500, 500, 510, 510}, {900, 900, 910, 910}, {120, 100, 130, 110}};
  for (const auto& a : apart) r.Mark(a);
  EXPECT_EQ(r.size(), ShadowRegions::kMaxRects);
  // The two close ones near 100 were joined, not the far corners.
  long total = 0;
  for (size_t i = 0; i < r.size(); ++i) total += r[i].area();
  EXPECT_LT(total, 2000);
  EXPECT_EQ(r.Bounds().x0, 10);
  EXPECT_EQ(r.Bounds().x1, 910);
  r.MarkAll();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].area(), 1000L * 1000L);
  r.Clear();
  EXPECT_TRUE(r.empty());
}

TEST(ShadowRegions, StripsMarkedApartStayApartWhereTheyCross) {
  ShadowRegions r;
  r.Reset(1000);
  r.MarkApart({875, 0, 1000, 1000});  // a column and a row that cross at a corner
  r.MarkApart({0, -50, 1000, 125});   // clipped to the map
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].area() + r[1].area(), 2L * 125 * 1000);
  EXPECT_EQ(r[1].y0, 0);
  // Once the room is used up, a rectangle marked apart is joined like any other.
  r.MarkApart({0, 500, 10, 510});
  r.MarkApart({500, 500, 510, 510});
  EXPECT_EQ(r.size(), ShadowRegions::kMaxRects);
  r.MarkApart({0, 500, 20, 520});
  EXPECT_EQ(r.size(), ShadowRegions::kMaxRects);
  r.MarkApart({-20, -20, 0, 0});  // off the map: nothing
  EXPECT_EQ(r.size(), ShadowRegions::kMaxRects);
}

}  // namespace
}  // namespace furrow
