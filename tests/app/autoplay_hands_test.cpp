// The automated player's hands: each kind feeds only its own input (keys, controller, fingers),
// reaches only buttons a finger could, walks the focus round a gap in a grid, holds two of the
// drone's buttons at once, follows an analogue wish with on-off keys, and lets go of everything.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_hands.h"
#include "app/autoplay_modulation.h"
#include "app/input_bindings.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shortcut_bindings.h"

using namespace furrow;

namespace {

using Kind = InputEvent::Kind;

class AutoplayHandsTest : public ::testing::TestWithParam<AutoplayInput> {
 protected:
  void SetUp() override {
    input.SetRecorder([this](std::span<const InputEvent> events, float) {
      for (const InputEvent& e : events) kinds.insert(e.kind);
    });
    hands = MakeAutoplayHands(GetParam(), world);
  }

  GameObject* MakeCanvas(const char* name, int order = 0) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  // A 160 x 80 box centred `offset` reference units from the middle of the screen.
  Button* MakeButton(const char* name, GameObject* parent, Vec2 offset, Shortcut s = Shortcut::None) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, {160, 80});
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    b->shortcut = s;
    b->AddOnClick(name, [this, name] { clicks.push_back(name); });
    b->AddOnPointerDown(name, [] {});
    b->AddOnPointerUp(name, [] {});
    return b;
  }
  // The drone's four hold buttons with their key roles, along the bottom of the screen.
  std::vector<Button*> MakeDroneButtons(GameObject* canvas) {
    const Shortcut roles[] = {Shortcut::Left, Shortcut::Right, Shortcut::Forward, Shortcut::Backward};
    std::vector<Button*> out;
    for (int i = 0; i < AutoplayHands::kDroneButtons; ++i)
      out.push_back(MakeButton(AutoplayHands::kDroneButtonNames[static_cast<size_t>(i)], canvas,
                               {-450.0f + 300.0f * static_cast<float>(i), -300}, roles[i]));
    return out;
  }
  void Cover() {
    GameObject* c = MakeCanvas("Loading", 10);
    GameObject* o = world.CreateObject("LoadingPanel", c);
    o->AddComponent<RectTransform>()->Stretch();
    o->AddComponent<Image>();
  }
  // One frame of the player: the wishes `act` makes, then the frame runs.
  template <class Act>
  void Frame(Act&& act) {
    hands->BeginFrame();
    act();
    hands->EndFrame(world);
    world.Tick(1.0f / 60.0f);
  }
  // Presses `name` as the player does, asking again each frame; true once the click landed.
  bool PressWithin(const char* name, int frames) {
    bool sent = false;
    for (int i = 0; i < frames; ++i) {
      Frame([&] {
        if (!sent) sent = hands->Press(world, name);
      });
      if (std::find(clicks.begin(), clicks.end(), name) != clicks.end()) return true;
    }
    return false;
  }

  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  PointerRouter& pointer = world.AddSystem<PointerRouter>();
  ShortcutBindings& bindings = world.AddSystem<ShortcutBindings>(DefaultShortcutBindings());
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  std::unique_ptr<AutoplayHands> hands;
  std::set<Kind> kinds;
  std::vector<std::string> clicks;
};

std::set<Kind> OwnInput(AutoplayInput kind) {
  switch (kind) {
    case AutoplayInput::Names: return {Kind::AxisOverride};
    case AutoplayInput::Keys: return {Kind::Key};
    case AutoplayInput::Pad: return {Kind::PadButton, Kind::PadAxis, Kind::PadConnected};
    case AutoplayInput::Touch: return {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp};
  }
  return {};
}

TEST_P(AutoplayHandsTest, FeedOnlyTheirOwnInputAndLetGoOfAllOfIt) {
  GameObject* hud = MakeCanvas("Hud");
  MakeButton("Ok", hud, {0, 200}, Shortcut::Submit);
  MakeButton("Other", hud, {-300, 0});
  MakeButton("Joystick", hud, {300, 0});
  std::vector<Button*> drone = MakeDroneButtons(hud);

  EXPECT_TRUE(PressWithin("Ok", 30));
  EXPECT_TRUE(PressWithin("Other", 60));  // no role: keys and controller move the focus to it
  for (int i = 0; i < 30; ++i) Frame([&] { hands->Drive(0.5f, 0.3f); });
  for (int i = 0; i < 30; ++i) Frame([&] { hands->Walk({0.6f, -0.6f}); });
  for (int i = 0; i < 10; ++i) Frame([&] {
      hands->HoldDrone(AutoplayHands::kDroneLeft);
      hands->HoldDrone(AutoplayHands::kDroneRace);
    });
  // Two at once: turning and thrust.
  EXPECT_TRUE(drone[AutoplayHands::kDroneLeft]->isPressed());
  EXPECT_TRUE(drone[AutoplayHands::kDroneRace]->isPressed());
  EXPECT_FALSE(drone[AutoplayHands::kDroneRight]->isPressed());

  hands->LetGo(world);
  world.Tick(1.0f / 60.0f);
  world.Tick(1.0f / 60.0f);
  for (Button* b : drone) EXPECT_FALSE(b->isPressed()) << b->gameObject()->name;
  EXPECT_FALSE(input.anyKey());
  EXPECT_TRUE(input.touches().empty());
  for (PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::LeftTrigger, PadAxis::RightTrigger})
    EXPECT_EQ(input.padAxis(a), 0.0f);
  // No axis is left overridden: a key steers again.
  input.KeyDown(Key::D);
  world.Tick(1.0f / 60.0f);
  EXPECT_EQ(input.axis(InputSystem::Axis::Horizontal, true), 1.0f);

  const std::set<Kind> own = OwnInput(GetParam());
  EXPECT_FALSE(kinds.empty());
  kinds.erase(Kind::Key);  // the D pressed above
  for (Kind k : kinds) EXPECT_TRUE(own.count(k)) << "input of kind " << static_cast<int>(k);
}

TEST_P(AutoplayHandsTest, PressAndHoldNothingUnderACover) {
  GameObject* hud = MakeCanvas("Hud");
  MakeButton("Ok", hud, {0, 200}, Shortcut::Submit);
  MakeButton("Other", hud, {-300, 0});
  std::vector<Button*> drone = MakeDroneButtons(hud);
  Cover();
  EXPECT_FALSE(PressWithin("Ok", 20));
  EXPECT_FALSE(PressWithin("Other", 40));
  for (int i = 0; i < 10; ++i) Frame([&] { hands->HoldDrone(AutoplayHands::kDroneRace); });
  EXPECT_FALSE(drone[AutoplayHands::kDroneRace]->isPressed());
  EXPECT_TRUE(clicks.empty());
}

TEST_P(AutoplayHandsTest, ReachAButtonWhereHeadingStraightForItGoesRound) {
  // From B the arrow towards Target leads to C, and from C back to B; only B, C, then right
  // from C gets there.
  GameObject* hud = MakeCanvas("Hud");
  MakeButton("A", hud, {0, 0});
  MakeButton("B", hud, {200, 150});
  MakeButton("C", hud, {400, 300});
  MakeButton("Target", hud, {600, 0});
  EXPECT_TRUE(PressWithin("A", 40));
  EXPECT_TRUE(PressWithin("Target", 40));
}

std::string KindName(AutoplayInput kind) {
  switch (kind) {
    case AutoplayInput::Names: return "Names";
    case AutoplayInput::Keys: return "Keys";
    case AutoplayInput::Pad: return "Pad";
    case AutoplayInput::Touch: return "Touch";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoplayHandsTest,
                         ::testing::Values(AutoplayInput::Names, AutoplayInput::Keys, AutoplayInput::Pad,
                                           AutoplayInput::Touch),
                         [](const auto& info) { return KindName(info.param); });

TEST(AutoplayModulation, KeysFollowAnAnalogueWishThroughTheSmoothedAxis) {
  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  std::unique_ptr<AutoplayHands> hands = MakeAutoplayHands(AutoplayInput::Keys, world);
  for (float target : {0.4f, -0.7f, 0.15f}) {
    double sum = 0;
    for (int i = 0; i < 180; ++i) {
      hands->BeginFrame();
      hands->Drive(target, 0.0f);
      hands->EndFrame(world);
      world.Tick(1.0f / 60.0f);
      if (i >= 90) sum += input.axis(InputSystem::Axis::Horizontal, false);
    }
    EXPECT_NEAR(sum / 90.0, target, 0.05) << "steering " << target;
  }
}

TEST(AutoplayModulation, ADutyCycleHoldsForTheShareAsked) {
  struct Case {
    float target;
    int on;  // frames of 100
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.3f, 30}, Case{0.55f, 55}, Case{1.0f, 100}, Case{1.7f, 100}}) {
    DutyCycle duty;
    int on = 0;
    for (int i = 0; i < 100; ++i) on += duty.Step(c.target) ? 1 : 0;
    EXPECT_NEAR(on, c.on, 1) << c.target;
  }
}

TEST(AutoplayModulation, FollowHoldsTheSideStillShortOfTheWish) {
  struct Case {
    float target, seen;
    int side;
  };
  for (const Case c : {Case{0.5f, 0.2f, 1}, Case{0.5f, 0.6f, 0}, Case{-0.5f, -0.2f, -1}, Case{-0.5f, -0.6f, 0},
                       Case{0.0f, 0.4f, 0}, Case{0.3f, -0.5f, 1}})
    EXPECT_EQ(FollowWith(c.target, c.seen), c.side) << c.target << " seen " << c.seen;
}

}  // namespace
