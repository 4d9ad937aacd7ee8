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

}  // namespace
