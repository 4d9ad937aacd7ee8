// Looking round takes drags that begin on open screen and the right stick; the controls and
// panels keep every press that begins on them, and a mouse moved without a button looks nowhere.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/logging_buttons.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/look_drag.h"

namespace furrow {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LookDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui.MakeCanvas("Hud");
    ui.MakeButton("Wheel", canvas, {300, 0});  // at (940, 360)
    GameObject* panel = world.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {-300, 0}, {200, 100});  // at (340, 360)
    panel->AddComponent<Image>();
  }
  Vec2 Frame() {
    world.Tick(kFrame);
    return look.Read(world);
  }
  /// Presses at `from`, moves 50 pixels right and 20 up, lets go: the look movement it gave.
  Vec2 Drag(bool finger, Vec2 from) {
    if (finger) input.TouchDown(3, from.x, from.y);
    else {
      input.MouseAt(from.x, from.y);
      input.MouseButton(0, true);
    }
    Vec2 sum = Frame();
    if (finger) input.TouchMove(3, from.x + 50, from.y - 20);
    else {
      input.MouseMove(50, -20);
      input.MouseAt(from.x + 50, from.y - 20);
    }
    const Vec2 moved = Frame();
    if (finger) input.TouchUp(3, from.x + 50, from.y - 20);
    else input.MouseButton(0, false);
    const Vec2 after = Frame();
    return {sum.x + moved.x + after.x, sum.y + moved.y + after.y};
  }

  World world;
  furrow::testing::LoggingButtons ui{world};
  InputSystem& input = world.AddSystem<InputSystem>();
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  LookDrag look;
};

TEST_F(LookDragTest, OnlyDragsBegunOnOpenScreenLookRound) {
  struct Case {
    const char* what;
    bool finger;
    Vec2 from;
    bool looks;
  };
  for (const Case& c : {Case{"mouse on open screen", false, {640, 600}, true},
                        Case{"finger on open screen", true, {640, 600}, true},
                        Case{"mouse on a control", false, {940, 360}, false},
                        Case{"finger on a control", true, {940, 360}, false},
                        Case{"mouse on a panel", false, {340, 360}, false},
                        Case{"finger on a panel", true, {340, 360}, false}}) {
    const Vec2 got = Drag(c.finger, c.from);
    if (c.looks) {
      EXPECT_NEAR(got.x, 5.0f, 1e-4f) << c.what;  // 50 pixels at 0.1 a pixel
      EXPECT_NEAR(got.y, 2.0f, 1e-4f) << c.what << ": up on screen is up";
    } else {
      EXPECT_EQ(got.x, 0.0f) << c.what;
      EXPECT_EQ(got.y, 0.0f) << c.what;
    }
  }
}

TEST_F(LookDragTest, TheMouseWithoutAButtonLooksNowhereAndTheRightStickLooks) {
  input.MouseMove(80, 0);
  EXPECT_EQ(Frame().x, 0.0f) << "reaching for a button";
  input.SetPadConnected(true, false);
  input.SetPadAxis(PadAxis::RightX, 1.0f);
  input.SetPadAxis(PadAxis::RightY, 0.1f);  // inside the dead zone
  const Vec2 got = Frame();
  EXPECT_NEAR(got.x, look.stickSpeed * kFrame, 1e-3f);
  EXPECT_EQ(got.y, 0.0f);
}

}  // namespace
}  // namespace furrow
