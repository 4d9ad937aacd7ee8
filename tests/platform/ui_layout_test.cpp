// Layout of RectTransforms under a canvas: the 1280 x 720 reference, scaled windows and nesting.
// The canvas blends width and height ratios half and half (matchWidthOrHeight 0.5), so a
// 2560 x 720 window (twice as wide, as tall) scales the UI by sqrt(2).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_reserve.h"

using namespace furrow;

namespace {

constexpr float kRoot2 = 1.41421356f;

void ExpectRect(const ScreenRect& got, const ScreenRect& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

class LayoutTest : public ::testing::Test {
 protected:
  RectTransform* Add(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->Place(anchor, pos, size);
    return rt;
  }

  World world;
  GameObject* root = [this] {
    GameObject* o = world.CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }();
  Canvas* canvas = root->GetComponent<Canvas>();
  // A centred 200 x 100 box; a 100 x 50 box 20 right and 30 up from the bottom-left corner;
  // a 100 x 100 box 10 in from the bottom-right corner; a bottom bar 40 narrower than the screen.
  RectTransform* centre = Add("Centre", root, {0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* lowerLeft = Add("LowerLeft", root, {0, 0}, {20, 30}, {100, 50});
  RectTransform* lowerRight = Add("LowerRight", root, {1, 0}, {-10, 10}, {100, 100});
  RectTransform* bar = [this] {
    RectTransform* rt = Add("Bar", root, {0, 0}, {0, 0}, {-40, 80});
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    return rt;
  }();
};

TEST_F(LayoutTest, ScaleFactorBlendsWidthAndHeightHalfAndHalf) {
  struct Case {
    Vec2 screen;
    float match, scale;
  } cases[] = {
      {{1280, 720}, 0.5f, 1.0f},   {{1920, 1080}, 0.5f, 1.5f}, {{640, 360}, 0.5f, 0.5f},
      {{2560, 720}, 0.5f, kRoot2}, {{2560, 720}, 0.0f, 2.0f},  {{2560, 720}, 1.0f, 1.0f},
      {{1280, 1440}, 0.5f, kRoot2},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  canvas->matchWidthOrHeight = 0.5f;
  const Vec2 size = canvas->CanvasSize({2560, 720});
  EXPECT_NEAR(size.x, 2560 / kRoot2, 0.01f);
  EXPECT_NEAR(size.y, 720 / kRoot2, 0.01f);
}

TEST_F(LayoutTest, ZeroSizedWindowKeepsScaleOne) {
  EXPECT_EQ(canvas->ScaleFactor({0, 0}), 1.0f);
}

TEST_F(LayoutTest, ReferenceWindowPlacesInReferenceUnits) {
  const Vec2 s{1280, 720};
  ExpectRect(centre->ScreenRectFor(s), {540, 310, 200, 100}, "centre");
  // 30 up from the bottom edge: bottom row 690, top row 640 in window pixels.
  ExpectRect(lowerLeft->ScreenRectFor(s), {20, 640, 100, 50}, "lower left");
  ExpectRect(lowerRight->ScreenRectFor(s), {1170, 610, 100, 100}, "lower right");
  ExpectRect(bar->ScreenRectFor(s), {20, 640, 1240, 80}, "bar");
}

TEST_F(LayoutTest, FullHdWindowScalesEverythingByOneAndAHalf) {
  const Vec2 s{1920, 1080};
  ExpectRect(centre->ScreenRectFor(s), {810, 465, 300, 150}, "centre");
  ExpectRect(lowerLeft->ScreenRectFor(s), {30, 960, 150, 75}, "lower left");
  ExpectRect(lowerRight->ScreenRectFor(s), {1755, 915, 150, 150}, "lower right");
  ExpectRect(bar->ScreenRectFor(s), {30, 960, 1860, 120}, "bar");
}

TEST_F(LayoutTest, WideWindowKeepsAnchorsAtTheEdges) {
  const Vec2 s{2560, 720};
  const float k = kRoot2;
  ExpectRect(centre->ScreenRectFor(s), {1280 - 100 * k, 360 - 50 * k, 200 * k, 100 * k}, "centre");
  ExpectRect(lowerLeft->ScreenRectFor(s), {20 * k, 720 - 80 * k, 100 * k, 50 * k}, "lower left");
  ExpectRect(lowerRight->ScreenRectFor(s), {2560 - 110 * k, 720 - 110 * k, 100 * k, 100 * k}, "lower right");
  ExpectRect(bar->ScreenRectFor(s), {20 * k, 720 - 80 * k, 2560 - 40 * k, 80 * k}, "bar");
}

TEST_F(LayoutTest, NestedRectsLayOutInsideTheirParent) {
  RectTransform* panel = Add("Panel", root, {0.5f, 0.5f}, {0, 0}, {400, 200});
  // A plain object between the two passes its parent's rectangle through.
  GameObject* group = world.CreateObject("Group", panel->gameObject());
  RectTransform* corner = Add("Corner", group, {1, 1}, {-10, -10}, {50, 50});
  RectTransform* fill = Add("Fill", panel->gameObject(), {0, 0}, {0, 0}, {0, 0});
  fill->Stretch();
  fill->sizeDelta = {-20, -20};

  ExpectRect(panel->ScreenRectFor({1280, 720}), {440, 260, 400, 200}, "panel");
  ExpectRect(corner->ScreenRectFor({1280, 720}), {780, 270, 50, 50}, "corner at 1280");
  ExpectRect(corner->ScreenRectFor({1920, 1080}), {1170, 405, 75, 75}, "corner at 1920");
  ExpectRect(fill->ScreenRectFor({1280, 720}), {450, 270, 380, 180}, "fill");
}

TEST_F(LayoutTest, DrawOrderWalkAgreesWithPerElementLayoutAndSkipsHidden) {
  RectTransform* panel = Add("Panel", root, {0.5f, 0.5f}, {30, -20}, {400, 200});
  RectTransform* inner = Add("Inner", panel->gameObject(), {0, 1}, {5, -5}, {60, 40});
  lowerRight->gameObject()->SetActive(false);
  const Vec2 s{1024, 768};
  std::vector<GameObject*> seen;
  canvas->VisitInDrawOrder(s, [&](GameObject& o, const ScreenRect& r) {
    seen.push_back(&o);
    if (auto* rt = o.GetComponent<RectTransform>()) {
      ExpectRect(r, rt->ScreenRectFor(s), o.name.c_str());
    }
  });
  std::vector<GameObject*> want = {root, centre->gameObject(), lowerLeft->gameObject(), bar->gameObject(),
                                   panel->gameObject(), inner->gameObject()};
  EXPECT_EQ(seen, want);
}

TEST_F(LayoutTest, ElementOutsideAnyCanvasUsesTheReferenceScale) {
  GameObject* loose = world.CreateObject("Loose");
  RectTransform* rt = loose->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  EXPECT_EQ(rt->rootCanvas(), nullptr);
  ExpectRect(rt->ScreenRectFor({1920, 1080}), {810, 465, 300, 150}, "loose");
}

}  // namespace

// A banner's strip kept at the bottom or top lifts or lowers what the canvas lays out, scaled as
// the canvas scales; the canvas itself still covers the window, and one that opts out does not move.
TEST_F(LayoutTest, ContentIsLaidOutClearOfTheReservedStrips) {
  const struct {
    Vec2 screen;
    float top, bottom;
    bool around;
    ScreenRect lowerLeft, centre;
  } cases[] = {
      {{1280, 720}, 0, 50, true, {20, 590, 100, 50}, {540, 285, 200, 100}},
      {{1280, 720}, 50, 0, true, {20, 640, 100, 50}, {540, 335, 200, 100}},
      {{1920, 1080}, 0, 50, true, {30, 885, 150, 75}, {810, 427.5f, 300, 150}},
      {{1280, 720}, 0, 50, false, {20, 640, 100, 50}, {540, 310, 200, 100}},
      {{1280, 720}, 0, 0, true, {20, 640, 100, 50}, {540, 310, 200, 100}},
  };
  RectTransform* whole = root->AddComponent<RectTransform>();
  for (const auto& c : cases) {
    ScreenReserve::Of(world) = {c.top, c.bottom};
    canvas->layoutAroundReserve = c.around;
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " top " << c.top << " bottom "
                                      << c.bottom << (c.around ? "" : " (opted out)"));
    ExpectRect(lowerLeft->ScreenRectFor(c.screen), c.lowerLeft, "lower left");
    ExpectRect(centre->ScreenRectFor(c.screen), c.centre, "centre");
    ExpectRect(whole->ScreenRectFor(c.screen), {0, 0, c.screen.x, c.screen.y}, "the canvas itself");
    // The drawing walk lays the same rectangles out.
    ScreenRect walked{};
    canvas->VisitInDrawOrder(c.screen, [&](GameObject& o, const ScreenRect& r) {
      if (&o == lowerLeft->gameObject()) walked = r;
    });
    ExpectRect(walked, c.lowerLeft, "lower left, as drawn");
  }
}

// A minimum size scales the UI down on a window too short or too narrow for it, the reserved
// strip counted out of the height; a window with room enough keeps the blended scale.
TEST_F(LayoutTest, AMinimumSizeScalesDownAWindowWithoutRoomForIt) {
  canvas->minimumSize = {1040, 670};
  const struct {
    Vec2 screen;
    float bottom, scale;
  } cases[] = {
      {{1280, 720}, 0, 1.0f},           // room enough
      {{1280, 720}, 50, 1.0f},          // exactly the minimum besides the strip
      {{2560, 600}, 0, 600.0f / 670},   // short: the height decides
      {{2560, 600}, 50, (600.0f - 50 * 1.2910f) / 670},
      {{800, 1440}, 0, 800.0f / 1040},  // narrow: the width decides
      {{800, 600}, 50, 0.72169f},       // 4:3 keeps the blended scale
  };
  for (const auto& c : cases) {
    ScreenReserve::Of(world) = {0, c.bottom};
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y << " strip " << c.bottom;
  }
}
