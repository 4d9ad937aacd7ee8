// The on-screen drag controls through the real pointer path: a finger lands on the control, the
// event system hands the press to its button, and the control follows that finger until it lifts.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/steering_wheel.h"

using namespace furrow;

namespace {

class ButtonDragTest : public ::testing::Test {
 protected:
  void Frame() { world.Tick(1.0f / 60.0f); }

  template <class T>
  T* Make(const char* name, Vec2 offset) {
    GameObject* o = world.CreateObject(name, canvas);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, {200, 200});
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }

  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  PointerRouter& pointer = world.AddSystem<PointerRouter>();
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = [this] {
    GameObject* c = world.CreateObject("Hud");
    c->AddComponent<Canvas>();
    return c;
  }();
};

TEST_F(ButtonDragTest, AFingerPushesTheStickUntilItLifts) {
  Joystick* stick = Make<Joystick>("Stick", {-300, 0});
  stick->deadZone = 0.0f;
  Frame();
  const Vec2 c = stick->center();
  input.TouchDown(2, c.x, c.y);
  Frame();
  ASSERT_TRUE(stick->isHeld());
  input.TouchMove(2, c.x + 400, c.y);  // far past the rim: a full push right
  Frame();
  EXPECT_NEAR(stick->value().x, 1.0f, 1e-4f);
  EXPECT_NEAR(stick->value().y, 0.0f, 1e-4f);
  input.TouchMove(2, c.x, c.y - 40);  // half the radius up (the screen's y runs down)
  Frame();
  EXPECT_NEAR(stick->value().y, 0.5f, 0.05f);
  input.TouchUp(2, c.x, c.y - 40);
  Frame();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->value().x, 0.0f);
  EXPECT_EQ(stick->value().y, 0.0f);
}

TEST_F(ButtonDragTest, AFingerTurnsTheWheelAndAnotherFingerElsewhereDoesNot) {
  SteeringWheel* wheel = Make<SteeringWheel>("Wheel", {300, 0});
  Frame();
  const Vec2 c = wheel->center();
  input.TouchDown(5, c.x + 80, c.y);
  Frame();
  ASSERT_TRUE(wheel->isHeld());
  input.TouchMove(5, c.x, c.y + 80);  // a quarter turn clockwise on screen
  Frame();
  EXPECT_NEAR(wheel->angle(), 90.0f, 0.5f);
  input.TouchDown(6, 100, 100);  // a second finger on empty screen
  input.TouchMove(6, 120, 140);
  Frame();
  EXPECT_NEAR(wheel->angle(), 90.0f, 0.5f) << "the wheel follows its own finger";
  input.TouchUp(5, c.x, c.y + 80);
  Frame();
  EXPECT_FALSE(wheel->isHeld());
  EXPECT_LT(wheel->angle(), 90.0f) << "let go, it springs back";
}

// The interface draws no rotation, so the mark on the rim is what shows the wheel turned: at the
// top when straight, round the rim with the finger, back at the top once the wheel has sprung back.
TEST_F(ButtonDragTest, TheWheelsGripMarkGoesRoundWithTheTurn) {
  struct Case {
    const char* what;
    Vec2 from;    // where the finger lands, relative to the wheel's centre (screen: y down)
    Vec2 finger;  // where it goes
    Vec2 grip;    // where the mark then stands, relative to the centre (layout: y up)
  };
  const float r = 80.0f;
  const Case cases[] = {
      {"a quarter turn right", {80, 0}, {0, 80}, {r, 0}},
      {"a quarter turn left", {80, 0}, {0, -80}, {-r, 0}},
      {"an eighth turn right", {80, 0}, {80, 80}, {r * 0.7071f, r * 0.7071f}},
      {"the mark itself taken a quarter turn right", {0, -80}, {80, 0}, {r, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    InputSystem& in = w.AddSystem<InputSystem>();
    w.AddSystem<PointerRouter>();
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* hud = w.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    GameObject* o = w.CreateObject("Wheel", hud);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 0}, {220, 220});
    o->AddComponent<Image>();
    auto* wheel = o->AddComponent<SteeringWheel>();
    GameObject* mark = w.CreateObject("Grip", o);
    auto* grip = mark->AddComponent<RectTransform>();
    grip->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
    mark->AddComponent<Image>();
    wheel->grip = grip;
    wheel->gripRadius = r;
    auto frame = [&w] { w.Tick(1.0f / 60.0f); };
    frame();
    EXPECT_NEAR(grip->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(grip->anchoredPosition.y, r, 0.01f) << "straight: at the top";
    const Vec2 centre = wheel->center();
    in.TouchDown(3, centre.x + c.from.x, centre.y + c.from.y);
    frame();
    ASSERT_TRUE(wheel->isHeld());
    in.TouchMove(3, centre.x + c.finger.x, centre.y + c.finger.y);
    frame();
    EXPECT_NEAR(grip->anchoredPosition.x, c.grip.x, 0.5f);
    EXPECT_NEAR(grip->anchoredPosition.y, c.grip.y, 0.5f);
    in.TouchUp(3, centre.x + c.finger.x, centre.y + c.finger.y);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(wheel->angle(), 0.0f);
    EXPECT_NEAR(grip->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(grip->anchoredPosition.y, r, 0.01f) << "sprung back: at the top again";
  }
}

}  // namespace
