// Keys, controller buttons and fingers reach only what a finger could: the router's reachability
// and navigation, the pointer router's fingers, and the shortcut table acting through both.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_router.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shortcut_bindings.h"
#include "platform/logging_buttons.h"

using namespace furrow;

namespace {

using S = ShortcutBinding::Source;
using A = ShortcutBinding::Action;

// Enter has two rows that act as alternatives: the tests below expect a focused control to take
// the press, and the Submit button to get it only when there is none, so one press never clicks
// both. RightArrow is the row with its last flag set, and it is the one expected to go quiet while
// the movement axes are claimed.
constexpr std::array kTable = {
    ShortcutBinding{S::Key, static_cast<int>(Key::Enter), A::PressFocused, Shortcut::None, false},
    ShortcutBinding{S::Key, static_cast<int>(Key::Enter), A::Press, Shortcut::Submit, false},
    ShortcutBinding{S::Key, static_cast<int>(Key::Escape), A::Press, Shortcut::Back, false},
    ShortcutBinding{S::Key, static_cast<int>(Key::W), A::Hold, Shortcut::Forward, false},
    ShortcutBinding{S::Key, static_cast<int>(Key::Tab), A::FocusNext, Shortcut::None, false},
    ShortcutBinding{S::Key, static_cast<int>(Key::RightArrow), A::FocusRight, Shortcut::None, true},
    ShortcutBinding{S::PadPlus, static_cast<int>(PadAxis::LeftY), A::Hold, Shortcut::Forward, false},
};

class ShortcutTest : public ::testing::Test {
 protected:
  void Frame() { world.Tick(1.0f / 60.0f); }
  // The press and the release get a frame each, so one Tap ticks the world twice and the key is
  // seen down before it is seen up.
  void Tap(InputSystem& in, Key k) {
    in.KeyDown(k);
    Frame();
    in.KeyUp(k);
    Frame();
  }

  // Members are built in declaration order: ui and the systems need a live world, and log is a
  // reference into ui, so neither may move above what it depends on.
  World world;
  furrow::testing::LoggingButtons ui{world};
  std::vector<std::string>& log = ui.log;
  InputSystem& input = world.AddSystem<InputSystem>();
  PointerRouter& pointer = world.AddSystem<PointerRouter>();
  ShortcutBindings& bindings = world.AddSystem<ShortcutBindings>(kTable);
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  ControlRouter router{world};
};

TEST_F(ShortcutTest, ReachableOnlyWhenShownInteractableAndUncovered) {
  Button* ok = ui.MakeButton("Ok", ui.MakeCanvas("Main"), {0, 0}, Shortcut::Submit);
  EXPECT_TRUE(router.Reachable(*ok));
  EXPECT_EQ(router.WhyUnreachable(*ok), "");

  ok->interactable = false;
  EXPECT_FALSE(router.Reachable(*ok));
  EXPECT_EQ(router.WhyUnreachable(*ok), "not interactable");
  ok->interactable = true;

  GameObject* cover = ui.Cover("Loading", 10);
  EXPECT_FALSE(router.Reachable(*ok));
  // A button at {0, 0} has its centre in the middle of the 1280 x 720 window, at (640, 360). The
  // reason names that point and the object found there instead of the button.
  EXPECT_EQ(router.WhyUnreachable(*ok), "covered by \"LoadingImage\" at (640, 360)");
  EXPECT_EQ(router.Find(Shortcut::Submit), nullptr);
  cover->SetActive(false);

  // The cover was switched off just before, so the inactive object is the one reason left to
  // report.
  ok->gameObject()->SetActive(false);
  EXPECT_EQ(router.WhyUnreachable(*ok), "hidden");
}

// Both buttons carry the Back role, on canvases ordered 0 and 5, and the higher one wins. With the
// panel gone Pause is the one Back button showing, yet the cover at order 10 must keep Escape from
// reaching it.
TEST_F(ShortcutTest, AKeyPressesTheTopmostReachableButtonOfItsRoleAndNothingUnderACover) {
  ui.MakeButton("Pause", ui.MakeCanvas("Hud", 0), {400, -250}, Shortcut::Back);
  GameObject* panelCanvas = ui.MakeCanvas("PausePanel", 5);
  ui.MakeButton("Resume", panelCanvas, {0, 0}, Shortcut::Back);

  Tap(input, Key::Escape);
  EXPECT_EQ(log, (std::vector<std::string>{"click Resume"}));

  log.clear();
  panelCanvas->SetActive(false);
  ui.Cover("Loading", 10);
  Tap(input, Key::Escape);
  // The streamed message is evaluated only when the check fails, that is when the log has an
  // entry, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ShortcutTest, EnterPressesTheFocusedControlElseSubmitAndAPointerPressTakesTheFocus) {
  GameObject* canvas = ui.MakeCanvas("Main");
  Button* left = ui.MakeButton("Left", canvas, {-300, 0});
  ui.MakeButton("Next", canvas, {300, 0}, Shortcut::Submit);

  Tap(input, Key::Enter);
  // A key press on a role logs a click alone, while fingers and holds also log down and up.
  EXPECT_EQ(log, (std::vector<std::string>{"click Next"}));

  log.clear();
  Tap(input, Key::Tab);  // the first control in reading order
  EXPECT_EQ(events->focused(), left->gameObject());
  Tap(input, Key::Enter);
  EXPECT_EQ(log, (std::vector<std::string>{"click Left"}));

  // The mouse pressed Left: Enter is the panel's NEXT again, not a second press of Left.
  log.clear();
  // Left sits 300 left of the window's middle, so the pointer goes to x = 340, y = 360.
  input.MouseAt(640 - 300, 360);
  input.MouseButton(0, true);
  Frame();
  input.MouseButton(0, false);
  Frame();
  EXPECT_EQ(events->focused(), nullptr);
  // The mouse press left entries of its own in the log; dropping them leaves only what Enter
  // causes.
  log.clear();
  Tap(input, Key::Enter);
  EXPECT_EQ(log, (std::vector<std::string>{"click Next"}));
}

TEST_F(ShortcutTest, AChoiceThatBringsUpItsConfirmingButtonHandsTheFocusOn) {
  GameObject* canvas = ui.MakeCanvas("Main");
  Button* play = ui.MakeButton("Play", canvas, {300, 200}, Shortcut::Submit);
  // Play starts hidden, so Tab can land only on Level and the first Enter finds no confirming
  // button on screen. Level's click then brings Play up, and the focus has to be on it by the time
  // the first Tap ends.
  play->gameObject()->SetActive(false);
  Button* level = ui.MakeButton("Level", canvas, {-300, 0});
  level->AddOnClick("ShowPlay", [play] { play->gameObject()->SetActive(true); });
  Tap(input, Key::Tab);
  ASSERT_EQ(events->focused(), level->gameObject());
  Tap(input, Key::Enter);
  EXPECT_EQ(events->focused(), play->gameObject());
  Tap(input, Key::Enter);
  EXPECT_EQ(log, (std::vector<std::string>{"click Level", "click Play"}));
}

// Pressed twice by Enter, a stepping control and a toggle do what two clicks on the same spot
// do; neither hands the second press to the screen's confirming button.
TEST_F(ShortcutTest, AStepOrAToggleKeepsTheNextPressWhereAFingerWouldPress) {
  // Each case lists the clicks that two presses of Enter must give. Play, the Submit button, is on
  // screen from the start here, so a press that leaked to it would show up in the log as "click
  // Play".
  struct Case {
    const char* name;
    bool keepsFocus;   // a browse arrow
    bool hidesForTwin; // a toggle: hides itself and shows its other half in its place
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"step", true, false, {"click Step", "click Step"}},
      {"toggle", false, true, {"click Step", "click Twin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* canvas = ui.MakeCanvas(c.name);
    ui.MakeButton("Play", canvas, {300, 200}, Shortcut::Submit);
    Button* step = ui.MakeButton("Step", canvas, {-300, 0});
    // Twin takes exactly the same spot as Step, which is what lets the second press count as one
    // in the same place.
    Button* twin = ui.MakeButton("Twin", canvas, {-300, 0});
    twin->gameObject()->SetActive(false);
    step->keepsFocus = c.keepsFocus;
    if (c.hidesForTwin)
      step->AddOnClick("Swap", [step, twin] {
        // The focused button goes inactive during its own click, so the focus cannot simply stay
        // on it; the second Enter has to land on Twin.
        step->gameObject()->SetActive(false);
        twin->gameObject()->SetActive(true);
      });
    // The focus is set directly, so the case does not depend on where Tab would start.
    events->SetFocused(step->gameObject());
    log.clear();
    Tap(input, Key::Enter);
    Tap(input, Key::Enter);
    EXPECT_EQ(log, c.clicks);
    // Hides this case's buttons, or its Play and Step would still be on screen beside those of the
    // next case.
    canvas->SetActive(false);
  }
}

TEST_F(ShortcutTest, ArrowsMoveTheFocusOnlyWhileNothingClaimsTheMovementAxes) {
  GameObject* canvas = ui.MakeCanvas("Main");
  Button* a = ui.MakeButton("A", canvas, {-300, 0});
  Button* b = ui.MakeButton("B", canvas, {0, 0});
  Tap(input, Key::Tab);
  ASSERT_EQ(events->focused(), a->gameObject());
  Tap(input, Key::RightArrow);
  EXPECT_EQ(events->focused(), b->gameObject());

  // A driven vehicle reads the arrows: the focus stays.
  input.ClaimAxes();
  Frame();
  // The claim is repeated before the frame that sees the arrow go down, so the test does not rely
  // on the first claim outlasting its frame.
  input.ClaimAxes();
  input.KeyDown(Key::RightArrow);
  Frame();
  EXPECT_EQ(events->focused(), b->gameObject());
}

TEST_F(ShortcutTest, HoldsLastFromKeyOrStickDownToUpEvenWhenTheButtonHidesMeanwhile) {
  Button* go = ui.MakeButton("Go", ui.MakeCanvas("Drone"), {0, 0}, Shortcut::Forward);
  input.KeyDown(Key::W);
  Frame();
  EXPECT_TRUE(go->isPressed());
  // The button disappears in mid-hold. The release must still go to the button that got the press,
  // or it would stay pressed for good; the log then shows its up with no click.
  go->gameObject()->SetActive(false);
  input.KeyUp(Key::W);
  Frame();
  EXPECT_FALSE(go->isPressed());
  EXPECT_EQ(log, (std::vector<std::string>{"down Go", "up Go"}));

  go->gameObject()->SetActive(true);
  log.clear();
  input.SetPadConnected(true, false);
  input.SetPadAxis(PadAxis::LeftY, 0.4f);  // under half way: nothing
  Frame();
  EXPECT_FALSE(go->isPressed());
  input.SetPadAxis(PadAxis::LeftY, 0.9f);
  Frame();
  EXPECT_TRUE(go->isPressed());
  // The same 0.4 that could not start a hold keeps one going: the stick must pass a higher
  // threshold to press than it must fall below to let go, so a value wavering around one of them
  // does not press and release repeatedly.
  input.SetPadAxis(PadAxis::LeftY, 0.4f);  // between the thresholds: still held
  Frame();
  EXPECT_TRUE(go->isPressed());
  input.SetPadAxis(PadAxis::LeftY, 0.0f);
  Frame();
  EXPECT_FALSE(go->isPressed());
}

TEST_F(ShortcutTest, TwoFingersHoldTwoButtonsAtOnce) {
  GameObject* canvas = ui.MakeCanvas("Drone");
  Button* left = ui.MakeButton("Left", canvas, {-300, 0});
  Button* go = ui.MakeButton("Go", canvas, {300, 0});
  // The fingers land at x = 340 and x = 940, the centres of the two buttons. Each finger id keeps
  // its own press, so lifting finger 0 releases Left and leaves Go held.
  input.TouchDown(0, 640 - 300, 360);
  input.TouchDown(1, 640 + 300, 360);
  Frame();
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(go->isPressed());
  input.TouchUp(0, 640 - 300, 360);
  Frame();
  EXPECT_FALSE(left->isPressed());
  EXPECT_TRUE(go->isPressed());
  input.TouchUp(1, 640 + 300, 360);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down Left", "down Go", "up Left", "click Left", "up Go", "click Go"}));
}

TEST_F(ShortcutTest, ATapThatLandsAndLiftsBeforeOneFrameStillClicks) {
  ui.MakeButton("Ok", ui.MakeCanvas("Main"));
  input.TouchDown(3, 640, 360);
  // Both events are fed before a tick, so looking only at whether the finger is down at frame time
  // would miss the tap. The log is read after two frames, which leaves open in which of them the
  // release is handled.
  input.TouchUp(3, 640, 360);
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down Ok", "up Ok", "click Ok"}));
}

TEST(InputRecorder, EveryFedEventReachesTheRecorderAndPlaysBackToTheSameState) {
  World world;
  InputSystem& in = world.AddSystem<InputSystem>();
  std::vector<std::vector<InputEvent>> frames;
  // The recorder is called once per tick with what was fed since the last one. A span is only a
  // view, so the events are copied into a vector the test owns.
  in.SetRecorder([&](std::span<const InputEvent> fed, float) { frames.emplace_back(fed.begin(), fed.end()); });
  in.KeyDown(Key::W);
  in.PadButtonEvent(PadButton::A, true);
  in.SetPadConnected(true, true);
  in.SetPadAxis(PadAxis::Tilt, 0.25f);
  in.MouseAt(10, 20);
  in.SetAxisOverride("Horizontal", 0.5f);
  world.Tick(1.0f / 60.0f);
  in.KeyUp(Key::W);
  world.Tick(1.0f / 60.0f);
  ASSERT_EQ(frames.size(), 2u);
  // Six calls give six events: key, pad button, connection, tilt axis, mouse position and axis
  // override. The second frame holds the key release alone.
  EXPECT_EQ(frames[0].size(), 6u);
  EXPECT_EQ(frames[1].size(), 1u);

  World replay;
  InputSystem& again = replay.AddSystem<InputSystem>();
  // Only the first frame is replayed, in the order it was fed, so W is still down and button A
  // still counts as pressed in this very frame.
  for (const InputEvent& e : frames[0]) again.Feed(e);
  replay.Tick(1.0f / 60.0f);
  EXPECT_TRUE(again.key(Key::W));
  EXPECT_TRUE(again.padButtonDown(PadButton::A));
  EXPECT_TRUE(again.padHasTilt());
  EXPECT_FLOAT_EQ(again.padAxis(PadAxis::Tilt), 0.25f);
  EXPECT_FLOAT_EQ(again.pointerX(), 10.0f);
  EXPECT_FLOAT_EQ(again.axis(InputSystem::Axis::Horizontal, true), 0.5f);
}

TEST(PadInput, UnpluggingLetsGoOfEverythingItHeld) {
  World world;
  InputSystem& in = world.AddSystem<InputSystem>();
  in.SetPadConnected(true, false);
  in.PadButtonEvent(PadButton::Start, true);
  in.SetPadAxis(PadAxis::LeftX, -2.0f);  // clamped
  world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(in.padButton(PadButton::Start));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), -1.0f);
  in.SetPadConnected(false, false);
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(in.padButton(PadButton::Start));
  // Unplugging gives an ordinary release edge, so code that waits for padButtonUp to end a hold
  // still gets it.
  EXPECT_TRUE(in.padButtonUp(PadButton::Start));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), 0.0f);
  EXPECT_FALSE(in.padConnected());
}

// Casting the indices to the enums relies on their values running from 0 to the count without
// gaps. An entry added without a name of its own would fail to map back to itself.
TEST(PadInput, ScriptNamesRoundTrip) {
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    const auto b = static_cast<PadButton>(i);
    EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b);
  }
  for (size_t i = 0; i < kPadAxisCount; ++i) {
    const auto a = static_cast<PadAxis>(i);
    EXPECT_EQ(PadAxisFromName(PadAxisName(a)), a);
  }
  EXPECT_EQ(PadButtonFromName("START"), PadButton::Start);
  EXPECT_FALSE(PadButtonFromName("z").has_value());
  EXPECT_FALSE(PadAxisFromName("").has_value());
}

}  // namespace
