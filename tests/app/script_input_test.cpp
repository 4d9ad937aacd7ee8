// A script's hands press only what a player could: through the InputSystem and the game's own
// bindings and pointer routing, and never a hidden, covered or switched-off button.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/script_input.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shortcut_bindings.h"
#include "platform/logging_buttons.h"

namespace furrow {
namespace {

using S = ShortcutBinding::Source;
using A = ShortcutBinding::Action;

constexpr std::array kTable = {
    ShortcutBinding{S::Key, static_cast<int>(Key::Enter), A::Press, Shortcut::Submit, false},
    ShortcutBinding{S::PadButton, static_cast<int>(PadButton::A), A::Press, Shortcut::Submit, false},
    ShortcutBinding{S::PadPlus, static_cast<int>(PadAxis::LeftY), A::Hold, Shortcut::Forward, false},
};

// Members are built in the order they are declared, so world must stay first: the systems, runner
// and hands all take a reference to it. For the same reason log, a reference into ui, has to
// follow ui, and hands has to follow input and runner.
class ScriptInputTest : public ::testing::Test {
 protected:
  World world;
  furrow::testing::LoggingButtons ui{world};
  std::vector<std::string>& log = ui.log;
  InputSystem& input = world.AddSystem<InputSystem>();
  PointerRouter& pointer = world.AddSystem<PointerRouter>();
  // The bindings are given kTable alone, so a key or controller test can only reach a button
  // through one of its three rows.
  ShortcutBindings& bindings = world.AddSystem<ShortcutBindings>(kTable);
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  HeadlessRunner runner{world};
  ScriptInput hands{world, input, runner};
  std::string why;
};

TEST_F(ScriptInputTest, ATapPressesAndReleasesAtTheButtonsCentre) {
  ui.MakeButton("Ok", ui.MakeCanvas("Main"), {300, 0});
  ASSERT_TRUE(hands.Tap("Ok", why)) << why;
  EXPECT_EQ(log, (std::vector<std::string>{"down Ok", "up Ok", "click Ok"}));
  // The button's offset {300, 0} counts from a screen centre of (640, 360), so the finger lands at
  // 640 + 300 = 940 and 360 + 0 = 360.
  EXPECT_EQ(input.pointerX(), 940.0f);
  EXPECT_EQ(input.pointerY(), 360.0f);
  EXPECT_FALSE(input.button(0)) << "the tap ends let go";
}

TEST_F(ScriptInputTest, ATapRefusesWhatAFingerCouldNotPressAndSaysWhy) {
  GameObject* main = ui.MakeCanvas("Main");
  Button* off = ui.MakeButton("Off", main, {-300, 0});
  off->interactable = false;
  GameObject* drawer = world.CreateObject("Drawer", main);
  ui.MakeButton("Inside", drawer);
  drawer->SetActive(false);
  ui.MakeButton("Under", main, {300, 0});
  ui.Cover("Loading", 100);
  // This tick goes straight to the world and not through the runner, so framesRun() is still 0
  // when the end of the test checks that refused taps ran nothing.
  world.Tick(HeadlessRunner::kFrameTime);

  struct Case {
    const char* name;
    const char* reason;
  };
  // Each case fails for a different cause, and the message has to name the object at fault: the
  // button itself, its hidden parent or the image on top.
  for (const Case& c : {Case{"Off", "a finger cannot press \"Off\": not interactable"},
                        Case{"Inside", "\"Inside\" is hidden (its parent \"Drawer\" is hidden)"},
                        Case{"Under", "a finger cannot press \"Under\": covered by \"LoadingImage\" at (940, 360)"},
                        Case{"Nowhere", "no active button is named or bound to operation \"Nowhere\""}}) {
    EXPECT_FALSE(hands.Tap(c.name, why)) << c.name;
    EXPECT_EQ(why, c.reason);
  }
  EXPECT_TRUE(log.empty()) << "nothing was pressed";
  EXPECT_EQ(runner.framesRun(), 0) << "a refused tap runs no frame";
}

TEST_F(ScriptInputTest, TwoFingersHoldTwoButtonsAtOnce) {
  GameObject* main = ui.MakeCanvas("Main");
  ui.MakeButton("Thrust", main, {300, 0});
  ui.MakeButton("Left", main, {-300, 0});
  ASSERT_TRUE(hands.Hold("Thrust", "Left", 30, why)) << why;
  // Both are down before either is let go (a finger lifted on its button also clicks it).
  EXPECT_EQ(log, (std::vector<std::string>{"down Thrust", "down Left", "up Thrust", "click Thrust", "up Left",
                                           "click Left"}));
  EXPECT_EQ(runner.framesRun(), 31) << "held for the frames asked, then one frame to lift";
  // The frame that lifts the fingers may still list them with phase Ended, so an empty list and an
  // ended touch are both accepted.
  EXPECT_TRUE(input.touches().empty() || input.touches().front().phase == TouchPhase::Ended);
}

TEST_F(ScriptInputTest, KeysAndTheControllerActThroughTheBindings) {
  ui.MakeButton("Next", ui.MakeCanvas("Main"), {0, 0}, Shortcut::Submit);
  // Even with 0 frames asked for, the key must be seen down once, or the binding would never
  // click.
  hands.Press(Key::Enter, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"click Next"}));
  EXPECT_FALSE(input.key(Key::Enter)) << "a press ends let go";

  // Emptying the log makes the next check prove that the controller clicked by itself, without the
  // key's earlier entry.
  log.clear();
  hands.PadButtonFor(PadButton::A, true, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"click Next"}));
  EXPECT_TRUE(input.padConnected()) << "a controller press plugs one in";
  EXPECT_FALSE(input.padHasTilt());
  EXPECT_FALSE(input.padButton(PadButton::A));
}

TEST_F(ScriptInputTest, AStickHoldsItsButtonForTheTimeAndRestsAfter) {
  ui.MakeButton("Go", ui.MakeCanvas("Main"), {0, 0}, Shortcut::Forward);
  hands.PadAxisFor(PadAxis::LeftY, 1.0f, 20);
  // Twenty frames of a pushed stick give one down and one up, not one per frame. A Hold binding
  // adds no click, unlike a finger lifted on its button.
  EXPECT_EQ(log, (std::vector<std::string>{"down Go", "up Go"}));
  EXPECT_EQ(input.padAxis(PadAxis::LeftY), 0.0f);
  hands.PadAxisFor(PadAxis::Tilt, -0.5f, 1);
  EXPECT_TRUE(input.padHasTilt()) << "a tilt needs a controller with a motion sensor";
}

}  // namespace
}  // namespace furrow
