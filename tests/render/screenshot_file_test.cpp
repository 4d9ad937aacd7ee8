#if FURROW_TEST_RENDER
// Takes a picture of the test room by running the test-scene program with a script and
// `--screenshot`, and checks it: it reads back cleanly, is not blank, and the room's panel and
// buttons stand out from the background where the layout puts them. Skipped where the program
// finds no OpenGL context.

#include <gtest/gtest.h>

#include "render/picture_stats.h"
#include "render/png_reader.h"
#include "render/screen_shot_run.h"

namespace furrow {
namespace {

using test::Apart;
using Mean = test::Rgb;

Mean Average(const test::DecodedPng& p, int x0, int y0, int x1, int y1) { return test::MeanColour(p.rgba, p.width, {x0, y0, x1, y1}); }

TEST(ScreenshotFile, TheTestRoomPictureShowsItsPanelAndButtons) {
  const test::ScreenShotRun shot(FURROW_TEST_SCENES_PROGRAM, "room_screenshot.txt", "room", 1280, 720);
  if (shot.outcome() == test::ScreenShotRun::Outcome::kNoContext) GTEST_SKIP() << shot.why();
  ASSERT_TRUE(shot.outcome() == test::ScreenShotRun::Outcome::kTaken) << shot.why();
  const test::DecodedPng p = shot.Picture();
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);

  const Mean background = Average(p, 0, 0, 100, 40);
  const Mean panel = Average(p, 160, 400, 220, 460);  // the 1000 x 600 panel, clear of its controls
  EXPECT_NEAR(panel.r, 40, 4);
  EXPECT_NEAR(panel.g, 60, 4);
  EXPECT_NEAR(panel.b, 80, 4);
  EXPECT_GT(Apart(panel, background), 100);
  // The toggle button, 200 x 60 at (-300, 200) from the centre, is grey on the panel.
  const Mean toggle = Average(p, 260, 140, 420, 170);
  EXPECT_GT(Apart(toggle, panel), 60);
  EXPECT_NEAR(toggle.r, toggle.b, 12);
  // Something of the picture varies: not one flat colour.
  long varied = 0;
  for (size_t i = 4; i < p.rgba.size(); i += 4) varied += p.rgba[i] != p.rgba[i - 4];
  EXPECT_GT(varied, 1000);
}

}  // namespace
}  // namespace furrow
#endif
