/*
 * Runs tables of literal readings through the mapping, one stage per test. A raw axis integer
 * becomes a value from -1 to 1, the dead zone removes small readings, stick and triggers fold into
 * one pair of driving axes, and a button with the screen's state gives a control's name. The tests
 * share no state and need no controller.
 */
#if FURROW_TEST_RENDER
// The controller mapping: dead zones, the stick and triggers as driving axes, and what A and
// Start click on the screen at hand.

#include <gtest/gtest.h>

#include "app/gamepad_mapping.h"

namespace furrow {
namespace {

TEST(GamepadMapping, RawReadingsAndTheDeadZone) {
  EXPECT_FLOAT_EQ(GamepadMapping::FromRaw(32767), 1.0f);
  EXPECT_FLOAT_EQ(GamepadMapping::FromRaw(-32768), -1.0f);  // one step past -32767: still full travel
  EXPECT_FLOAT_EQ(GamepadMapping::FromRaw(0), 0.0f);
  // Past the dead zone the rest of the travel is stretched to the full range, so output starts
  // from 0 without a jump: 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The edge itself, 0.2, still
  // gives 0.
  const struct {
    float in, out;
  } cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {-0.2f, 0.0f}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(GamepadMapping::DeadZone(c.in), c.out, 1e-5f) << c.in;
}

TEST(GamepadMapping, StickAndTriggersDrive) {
  struct Case {
    const char* what;
    GamepadMapping::Analog pad;
    bool active;
    float horizontal, vertical;
  };
  // Readings are stick x, stick y, left trigger, right trigger; stick y is negative when pushed
  // up, so its sign flips for driving. `active` tells that a control is in use, not that the
  // result is non-zero: both triggers pulled give 0 yet stay active.
  const Case cases[] = {
      {"at rest", {}, false, 0, 0},
      {"a drifting stick", {0.1f, -0.15f, 0.05f, 0.0f}, false, 0, 0},
      {"stick pushed up drives forward", {0, -1, 0, 0}, true, 0, 1},
      {"stick pulled down backs", {0, 1, 0, 0}, true, 0, -1},
      {"stick right steers right", {1, 0, 0, 0}, true, 1, 0},
      {"right trigger is throttle", {0, 0, 0, 1}, true, 0, 1},
      {"left trigger is brake", {0, 0, 1, 0}, true, 0, -1},
      {"both triggers cancel", {0, 0, 1, 1}, true, 0, 0},
      {"stick and throttle add up, clamped", {0, -1, 0, 1}, true, 0, 1},
  };
  for (const Case& c : cases) {
    const GamepadMapping::Drive d = GamepadMapping::Axes(c.pad);
    EXPECT_EQ(d.active, c.active) << c.what;
    EXPECT_NEAR(d.horizontal, c.horizontal, 1e-5f) << c.what;
    EXPECT_NEAR(d.vertical, c.vertical, 1e-5f) << c.what;
  }
}

TEST(GamepadMapping, ButtonsClickWhatTheScreenOffers) {
  using B = GamepadMapping::PadButton;
  EXPECT_EQ(GamepadMapping::ButtonFor(B::A, {}), "EngineStartBtn");
  EXPECT_EQ(GamepadMapping::ButtonFor(B::A, {true, false}), "InstructionsNextBtn");
  EXPECT_EQ(GamepadMapping::ButtonFor(B::Start, {}), "Pause");
  EXPECT_EQ(GamepadMapping::ButtonFor(B::Start, {false, true}), "Resume");
  // Both flags are set here, to show that an unmapped button gives an empty name whatever the
  // screen offers.
  EXPECT_EQ(GamepadMapping::ButtonFor(B::Other, {true, true}), "");
}

}  // namespace
}  // namespace furrow
#endif
