#if FURROW_TEST_RENDER
#include "render/ui_shapes.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace furrow {
namespace {

struct Tri {
  ImVec2 p[3];
  float a[3];  // alpha at each corner, 0..1
};

// The triangles added to `dl` from index `from` on.
std::vector<Tri> TrianglesOf(const ImDrawList& dl, int from) {
  std::vector<Tri> out;
  for (int i = from; i + 2 < dl.IdxBuffer.Size; i += 3) {
    Tri t;
    for (int k = 0; k < 3; ++k) {
      const ImDrawVert& v = dl.VtxBuffer[dl.IdxBuffer[i + k]];
      t.p[k] = v.pos;
      t.a[k] = static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
    }
    out.push_back(t);
  }
  return out;
}

double Area(const Tri& t) {
  return std::abs((t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y)) * 0.5;
}

// Alpha at `q` from the first triangle holding it, 0 outside them all.
float AlphaAt(const std::vector<Tri>& tris, ImVec2 q) {
  for (const Tri& t : tris) {
    const float d = (t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y);
    if (std::abs(d) < 1e-9f) continue;
    const float w1 = ((q.x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (q.y - t.p[0].y)) / d;
    const float w2 = ((t.p[1].x - t.p[0].x) * (q.y - t.p[0].y) - (q.x - t.p[0].x) * (t.p[1].y - t.p[0].y)) / d;
    const float w0 = 1 - w1 - w2;
    if (w0 >= 0 && w1 >= 0 && w2 >= 0) return w0 * t.a[0] + w1 * t.a[1] + w2 * t.a[2];
  }
  return 0;
}

// Triangles holding `q` well inside them (two means the fill would blend a pixel twice).
int Holding(const std::vector<Tri>& tris, ImVec2 q) {
  int n = 0;
  for (const Tri& t : tris) {
    const float d = (t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y);
    if (std::abs(d) < 1e-9f) continue;
    const float w1 = ((q.x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (q.y - t.p[0].y)) / d;
    const float w2 = ((t.p[1].x - t.p[0].x) * (q.y - t.p[0].y) - (q.x - t.p[0].x) * (t.p[1].y - t.p[0].y)) / d;
    if (w1 > 1e-4f && w2 > 1e-4f && 1 - w1 - w2 > 1e-4f) ++n;
  }
  return n;
}

class UiShapes : public ::testing::Test {
 protected:
  UiShapes() : list(&shared) {
    shared.SetCircleTessellationMaxError(0.30f);  // ImGui's default style
    shared.TexUvWhitePixel = ImVec2(0.5f, 0.5f);
    shared.ClipRectFullscreen = ImVec4(-8192, -8192, 8192, 8192);
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImTextureID{});
  }
  ImDrawListSharedData shared;
  ImDrawList list;
};

TEST_F(UiShapes, CoverTheSamePixelsAsImGuisOwnRoundedFill) {
  struct Case {
    const char* what;
    ImVec2 lo, hi;
    float rounding;
    ImDrawFlags flags;
    bool soft;
  };
  const Case cases[] = {
      {"a button face", {80, 160}, {420, 246}, 8, 0, true},
      {"a button at an odd radius", {80, 160}, {420, 246}, 5.6f, 0, true},
      {"a slider's pill", {400, 300}, {600, 312}, 6, 0, true},
      {"between pixels, at an odd scale", {10.3f, 20.7f}, {131.9f, 64.2f}, 5.6f, 0, true},
      {"the bottom corners only", {0, 0}, {200, 30}, 8, ImDrawFlags_RoundCornersBottom, true},
      {"one corner", {50, 50}, {90, 120}, 8, ImDrawFlags_RoundCornersTopRight, true},
      {"rounding larger than the rectangle allows", {0, 0}, {10, 6}, 20, 0, true},
      {"a strip too thin to round, between pixels", {10.3f, 5.25f}, {60.7f, 7.75f}, 2.5f, 0, true},
      {"square corners", {10.3f, 5.25f}, {60.7f, 27.75f}, 8, ImDrawFlags_RoundCornersNone, true},
      {"a large radius", {0, 0}, {400, 300}, 90, 0, true},
      {"a large radius between pixels", {0.5f, 0.25f}, {300.5f, 200.25f}, 60, 0, true},
      {"hard edges", {80, 160}, {420, 246}, 8, 0, false},
  };
  for (const Case& c : cases) {
    list.Flags = c.soft ? ImDrawListFlags_AntiAliasedFill : ImDrawListFlags_None;
    const int before = list.IdxBuffer.Size;
    list.AddRectFilled(c.lo, c.hi, IM_COL32(40, 120, 40, 255), c.rounding, c.flags);
    std::vector<Tri> theirs = TrianglesOf(list, before);
    const int mid = list.IdxBuffer.Size;
    FillRoundedRect(list, c.lo, c.hi, IM_COL32(40, 120, 40, 255), c.rounding, c.flags);
    const std::vector<Tri> ours = TrianglesOf(list, mid);
    ASSERT_FALSE(ours.empty()) << c.what;
    // Samples a fraction of a pixel apart, coarser on the large shapes so the test stays quick.
    const float step = std::max(0.37f, std::max(c.hi.x - c.lo.x, c.hi.y - c.lo.y) / 150.0f);
    // No piece overlaps another (where the shape is cut here: ImGui's own fill of a rounding too
    // small to keep has overlapping rims of its own).
    const bool own = ours.size() == theirs.size() &&
                     std::equal(ours.begin(), ours.end(), theirs.begin(), [](const Tri& a, const Tri& b) {
                       for (int k = 0; k < 3; ++k)
                         if (a.p[k].x != b.p[k].x || a.p[k].y != b.p[k].y || a.a[k] != b.a[k]) return false;
                       return true;
                     });
    // A side on a whole pixel is cut without its rim, and the band of a top or right one may reach
    // out to the side instead: the same pixels (the drawer's test shows it). The strips are left
    // out of ImGui's shape, and the inner half pixel of a top or right side whose strip is not in
    // the cut is not compared.
    const auto isWhole = [](float v) { return v == std::floor(v); };
    const auto inOurs = [&](const Tri& t) {
      return std::any_of(ours.begin(), ours.end(), [&](const Tri& o) {
        for (int k = 0; k < 3; ++k)
          if (o.p[k].x != t.p[k].x || o.p[k].y != t.p[k].y || o.a[k] != t.a[k]) return false;
        return true;
      });
    };
    // A piece of a side's strip has every corner on its inner or outer line.
    const auto within = [](const Tri& t, float ImVec2::*axis, float side) {
      for (const ImVec2& q : t.p)
        if (std::abs(std::abs(q.*axis - side) - 0.5f) > 1e-3f) return false;
      return true;
    };
    const auto stripLeftOut = [&](float ImVec2::*axis, float side) {
      return !own && c.soft && isWhole(side) && std::any_of(theirs.begin(), theirs.end(), [&](const Tri& t) {
               return within(t, axis, side) && !inOurs(t);
             });
    };
    const bool top = stripLeftOut(&ImVec2::y, c.lo.y), right = stripLeftOut(&ImVec2::x, c.hi.x);
    const auto compared = [&](ImVec2 q) {
      return !(top && q.y >= c.lo.y && q.y <= c.lo.y + 0.5f) && !(right && q.x >= c.hi.x - 0.5f && q.x <= c.hi.x);
    };
    if (!own && c.soft) {
      const bool left = isWhole(c.lo.x), bottom = isWhole(c.hi.y);
      std::erase_if(theirs, [&](const Tri& t) {
        return (left && within(t, &ImVec2::x, c.lo.x)) || (bottom && within(t, &ImVec2::y, c.hi.y)) ||
               (top && within(t, &ImVec2::y, c.lo.y)) || (right && within(t, &ImVec2::x, c.hi.x));
      });
    }
    int twice = 0;
    for (float y = c.lo.y - 2.0f + 0.1137f; !own && y < c.hi.y + 2.0f; y += step)
      for (float x = c.lo.x - 2.0f + 0.0731f; x < c.hi.x + 2.0f; x += step) twice += Holding(ours, {x, y}) > 1;
    EXPECT_EQ(twice, 0) << c.what;
    // The very same shape, rim included: the areas add up and any point has the same alpha.
    double areaTheirs = 0, areaOurs = 0;
    for (const Tri& t : theirs) areaTheirs += Area(t);
    for (const Tri& t : ours) areaOurs += Area(t);
    // A band reaching its side adds at most that side's inner half pixel.
    const double reach = 0.5 * ((top ? c.hi.x - c.lo.x : 0) + (right ? c.hi.y - c.lo.y : 0));
    EXPECT_GE(areaOurs, areaTheirs - 1e-3 * areaTheirs) << c.what;
    EXPECT_LE(areaOurs, areaTheirs + reach + 1e-3 * areaTheirs) << c.what;
    int differ = 0;
    for (float y = c.lo.y - 2.0f + 0.1137f; y < c.hi.y + 2.0f; y += step)
      for (float x = c.lo.x - 2.0f + 0.0731f; x < c.hi.x + 2.0f; x += step)
        if (compared({x, y}) && std::abs(AlphaAt(ours, {x, y}) - AlphaAt(theirs, {x, y})) > 2e-3f) ++differ;
    EXPECT_EQ(differ, 0) << c.what;
  }
}

TEST_F(UiShapes, PiecesStayNearTheirCornerOrTheirBand) {
  // ImGui's fan from one corner crosses the whole button in long thin triangles; here no piece
  // but the middle and the straight bands reaches further than a corner's radius and its rim.
  list.Flags = ImDrawListFlags_AntiAliasedFill;
  const ImVec2 lo{80, 160}, hi{420, 250};
  const float rounding = 8;
  FillRoundedRect(list, lo, hi, IM_COL32_WHITE, rounding);
  int thinAndLong = 0;
  for (const Tri& t : TrianglesOf(list, 0)) {
    const float w = std::max({t.p[0].x, t.p[1].x, t.p[2].x}) - std::min({t.p[0].x, t.p[1].x, t.p[2].x});
    const float h = std::max({t.p[0].y, t.p[1].y, t.p[2].y}) - std::min({t.p[0].y, t.p[1].y, t.p[2].y});
    // A right-angled band or rim piece fills half its box; a fan's sliver far less.
    if (std::max(w, h) > rounding + 2 && Area(t) < 0.25 * w * h) ++thinAndLong;
  }
  EXPECT_EQ(thinAndLong, 0);
}

TEST_F(UiShapes, AHollowFillLeavesOutOnlyTheMiddleBetweenTheCornersCentres) {
  list.Flags = ImDrawListFlags_AntiAliasedFill;
  const ImVec2 lo{20, 20}, hi{220, 220};
  const float rounding = 8;
  FillRoundedRect(list, lo, hi, IM_COL32_WHITE, rounding);
  const int mid = list.IdxBuffer.Size;
  FillRoundedRect(list, lo, hi, IM_COL32_WHITE, rounding, 0, true);
  std::vector<Tri> whole = TrianglesOf(list, 0);
  whole.resize(static_cast<size_t>(mid / 3));
  const std::vector<Tri> hollow = TrianglesOf(list, mid);
  int differ = 0;
  for (float y = lo.y - 2.0f + 0.1137f; y < hi.y + 2.0f; y += 0.93f)
    for (float x = lo.x - 2.0f + 0.0731f; x < hi.x + 2.0f; x += 0.93f) {
      const bool middle = x > lo.x + rounding && x < hi.x - rounding && y > lo.y + rounding && y < hi.y - rounding;
      differ += std::abs(AlphaAt(hollow, {x, y}) - (middle ? 0.0f : AlphaAt(whole, {x, y}))) > 2e-3f;
    }
  EXPECT_EQ(differ, 0);
}

TEST_F(UiShapes, ClearColourDrawsNothing) {
  list.Flags = ImDrawListFlags_AntiAliasedFill;
  FillRoundedRect(list, {0, 0}, {100, 50}, IM_COL32(255, 255, 255, 0), 8);
  EXPECT_EQ(list.IdxBuffer.Size, 0);
}

}  // namespace
}  // namespace furrow
#endif
