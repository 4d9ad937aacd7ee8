// The scenes' UI builders: what a built control catches, what it is bound to, and how its parts
// are named and placed.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ui_builder.h"

using namespace furrow;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UiBuilderTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts with a fresh world holding one event system and
  // one canvas.
  void SetUp() override {
    events = UiBuilder::EventSystem(world)->GetComponent<EventSystem>();
    canvas = UiBuilder::Canvas(world, "TestCanvas", 0);
  }
  // Callers tick the world after building a control and before asking for its centre, so that the
  // layout has been worked out.
  Vec2 CentreOf(const GameObject* o) { return o->GetComponent<RectTransform>()->screenRect().center(); }

  World world;
  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
  int clicks = 0;
};

TEST_F(UiBuilderTest, OnlyAColouredPanelOverAButtonSwallowsThePress) {
  struct Case {
    const char* name;
    Color overlay;
    bool reachesButton;
  };
  const Case cases[] = {{"clear group", Color::Clear(), true},
                        {"dimmed panel", Color::Bytes(0, 0, 0, 150), false},
                        {"solid panel", Color::White(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* b = UiBuilder::Button(
        canvas, "Press", "PRESS", UiRect::Centre({0, 0}, {200, 80}), [] {}, "Press");
    // Created after the button on the same canvas and filling it, the panel lies over the button's
    // centre, where the ray is cast.
    GameObject* overlay = UiBuilder::Panel(canvas, "Overlay", UiRect::Fill(), c.overlay);
    world.Tick(kFrame);
    // For the clear group the hit must be the button itself; for the other two, any result except
    // the button passes.
    EXPECT_EQ(events->Raycast(CentreOf(b->gameObject())) == b, c.reachesButton);
    // Both objects go before the next case, so an earlier overlay can't catch its ray.
    world.DestroyImmediate(overlay);
    world.DestroyImmediate(b->gameObject());
  }
}

TEST_F(UiBuilderTest, ButtonIsBoundUnderItsOperationAndLabelledByAChild) {
  Button* bound = UiBuilder::Button(
      canvas, "PlayBtn", "PLAY", UiRect::Centre({0, 0}, {200, 80}), [this] { ++clicks; }, "PlayButtonPressed");
  Button* unbound = UiBuilder::Button(
      canvas, "TuneBtn", "TUNE", UiRect::Centre({0, 100}, {200, 80}), [this] { ++clicks; }, "");
  // Has an operation name but no callback, and an empty caption: it ends up with neither an
  // operation nor a label child.
  Button* bare = UiBuilder::Button(canvas, "Blank", "", UiRect::Centre({0, -100}, {80, 80}), nullptr, "Blank");
  world.Tick(kFrame);

  EXPECT_EQ(bound->operations(), std::vector<std::string>{"PlayButtonPressed"});
  EXPECT_TRUE(unbound->operations().empty());
  EXPECT_TRUE(bare->operations().empty());
  EXPECT_EQ(Button::Find(world, "PlayButtonPressed"), bound);
  bound->Click();
  unbound->Click();
  // Both callbacks raise the same counter, so 1 means the button with the empty operation name did
  // not run its own.
  EXPECT_EQ(clicks, 1);

  Text* label = UiBuilder::LabelOf(bound);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->name, "PlayBtnLabel");
  EXPECT_EQ(label->text, "PLAY");
  // A label that caught rays would lie between the pointer and its button.
  EXPECT_FALSE(label->raycastTarget);
  EXPECT_EQ(UiBuilder::LabelOf(bare), nullptr);
  EXPECT_EQ(UiBuilder::LabelOf(nullptr), nullptr);
}

TEST_F(UiBuilderTest, SliderStartsAtItsValueWithTheFillFollowing) {
  Slider* s = UiBuilder::Slider(canvas, "Bar", UiRect::Centre({0, 0}, {400, 20}), 0, 2, 0.5f);
  world.Tick(kFrame);
  EXPECT_FLOAT_EQ(s->minValue(), 0);
  EXPECT_FLOAT_EQ(s->maxValue(), 2);
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  ASSERT_TRUE(s->fillRect);
  EXPECT_EQ(s->fillRect->gameObject()->name, "Fill");
  // The fill's right anchor is the value's share of the range: (0.5 - 0) / (2 - 0) = 0.25.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.25f);
  s->SetValue(2);
  // No tick comes between, so SetValue itself must move the fill; at the maximum the share is 2 /
  // 2 = 1.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1.0f);
}

TEST_F(UiBuilderTest, ActionOfAGoneControllerDoesNothing) {
  struct Counter : Component {
    int calls = 0;
    void Count() { ++calls; }
  };
  GameObject* holder = world.CreateObject("Holder");
  auto* counter = holder->AddComponent<Counter>();
  const std::function<void()> action = UiBuilder::Call(counter, &Counter::Count);
  action();
  EXPECT_EQ(counter->calls, 1);
  // Frees the component too, so the raw counter pointer must not be read after this; only the
  // action may still be used.
  world.DestroyImmediate(holder);
  action();  // reads the handle as absent instead of reaching freed memory
}

}  // namespace
