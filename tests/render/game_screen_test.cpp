#if FURROW_TEST_RENDER
// Takes a picture of each of the game's screens by running the game with a fresh save, the
// screen's script of input and --screenshot, and checks it: it is not blank, and each UI
// control named below stands out from the scene or background beside it, so the UI was drawn
// where its layout puts it. Skipped where the game finds no OpenGL context.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/picture_stats.h"
#include "render/png_reader.h"
#include "render/screen_shot_run.h"

namespace furrow {
namespace {

using test::Apart;
using test::Box;

struct Contrast {
  const char* what;
  Box ui, behind;
};
struct Screen {
  // Its script is NAME_screenshot.txt.
  const char* name;
  std::vector<Contrast> contrasts;
  // The picture's size (the script's run is shot at it).
  int width = 1280, height = 720;
};

// Rectangles in the picture (1280 x 720 unless given), inside a control clear of its label, and
// beside it.
const Screen kScreens[] = {
    {"main_menu",
     {{"PLAY button on the ground", {100, 240, 160, 262}, {900, 560, 1000, 600}},
      {"FREE CASH button on the sky", {1000, 185, 1040, 198}, {1000, 120, 1100, 150}},
      {"balance panel on the sky", {1160, 35, 1240, 75}, {1100, 110, 1240, 140}}}},
    {"level_selection",
     {{"BACK button", {50, 45, 90, 55}, {628, 300, 648, 600}},
      {"objective panel", {720, 400, 1200, 520}, {628, 300, 648, 600}},
      {"PLAY button", {840, 630, 890, 645}, {628, 300, 648, 600}},
      {"padlock on a locked level", {106, 355, 126, 370}, {38, 338, 48, 346}},
      {"medal on a finished level", {110, 132, 124, 146}, {38, 160, 48, 170}}}},
    {"garage",
     {{"BACK button on the barn", {50, 80, 90, 95}, {300, 20, 400, 40}},
      {"SELECT button on the ground", {400, 530, 440, 545}, {100, 620, 300, 700}},
      {"name plate on the barn", {380, 150, 420, 200}, {300, 150, 340, 200}},
      {"balance panel on the sky", {1160, 35, 1240, 75}, {1100, 110, 1240, 140}}}},
    {"house_ad",
     {{"icon drawn, not a blank square", {600, 200, 680, 260}, {490, 525, 560, 540}},
      {"icon's sky on the ad's colour", {580, 120, 700, 150}, {300, 100, 400, 150}}}},
    {"mid_field",
     {{"pause button on the sky", {950, 60, 1020, 75}, {800, 60, 900, 100}},
      {"mini map drawn inside its frame", {30, 170, 80, 210}, {21, 60, 24, 160}},
      {"mini map on the sky", {30, 170, 80, 210}, {300, 100, 400, 150}},
      {"engine button", {420, 445, 440, 505}, {700, 600, 760, 620}}}},
    // No grey box at a level's start: the map shows the farmer's surroundings at once.
    {"level_start",
     {{"mini map drawn inside its frame", {30, 170, 80, 210}, {21, 60, 24, 160}},
      {"mini map on the sky", {30, 170, 80, 210}, {300, 100, 400, 150}}}},
    // 4:3 with the banner up: the drone's buttons stand clear above it, the map draws the field.
    {"drone_4_3",
     {{"GO button above the banner", {700, 510, 720, 525}, {700, 575, 720, 590}},
      {"left button on the field", {40, 510, 60, 525}, {40, 400, 60, 420}},
      {"mini map drawn, not a grey box", {30, 100, 70, 140}, {560, 40, 610, 50}}},
     800,
     600},
};

test::Rgb Average(const test::DecodedPng& p, const Box& b) { return test::MeanColour(p.rgba, p.width, b); }

// A failing case names its screen.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class GameScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(GameScreen, ThePictureIsNotBlankAndItsUiStandsOut) {
  const Screen* screen = &GetParam();
  const test::ScreenShotRun shot(FURROW_GAME_PROGRAM, std::string(screen->name) + "_screenshot.txt", screen->name, screen->width, screen->height);
  if (shot.outcome() == test::ScreenShotRun::Outcome::kNoContext) GTEST_SKIP() << shot.why();
  ASSERT_TRUE(shot.outcome() == test::ScreenShotRun::Outcome::kTaken) << shot.why();
  const test::DecodedPng p = shot.Picture();
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.width, screen->width);
  ASSERT_EQ(p.height, screen->height);

  // Not one flat colour, nor a few: count coarse colours.
  const int colours = test::CoarseColours(p.rgba);
  EXPECT_GT(colours, 100) << "the picture is nearly blank";
  for (const Contrast& c : screen->contrasts)
    EXPECT_GT(Apart(Average(p, c.ui), Average(p, c.behind)), 50) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreen, ::testing::ValuesIn(kScreens), [](const ::testing::TestParamInfo<Screen>& screen) {
  return std::string(screen.param.name);
});

}  // namespace
}  // namespace furrow
#endif
