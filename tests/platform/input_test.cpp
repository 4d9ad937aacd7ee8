#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

using namespace furrow;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  void Frame() { input.Step(kFrame); }
  InputSystem input;
};

struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}
Edges KeyEdges(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
Edges ButtonEdges(int b) { return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)}; }

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  std::vector<Edges> seen;
  input.KeyDown(Key::W);
  Frame();
  seen.push_back(KeyEdges(Key::W));
  input.KeyDown(Key::W);  // a repeat while held is no new press
  Frame();
  seen.push_back(KeyEdges(Key::W));
  input.KeyUp(Key::W);
  Frame();
  seen.push_back(KeyEdges(Key::W));
  Frame();
  seen.push_back(KeyEdges(Key::W));
  std::vector<Edges> want = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(seen, want);
}

TEST_F(InputTest, TapInsideOneFrameIsHeldForOneFrame) {
  input.KeyDown(Key::Space);
  input.KeyUp(Key::Space);
  input.MouseButton(0, true);
  input.MouseButton(0, false);
  std::vector<Edges> keys, buttons;
  for (int i = 0; i < 3; ++i) {
    Frame();
    keys.push_back(KeyEdges(Key::Space));
    buttons.push_back(ButtonEdges(0));
  }
  std::vector<Edges> want = {{true, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(buttons, want);
}

TEST_F(InputTest, MouseButtonsAreSeparateAndOutOfRangeIsIgnored) {
  input.MouseButton(2, true);
  input.MouseButton(7, true);
  input.MouseButton(-1, true);
  Frame();
  EXPECT_EQ(ButtonEdges(2), (Edges{true, true, false}));
  EXPECT_EQ(ButtonEdges(0), (Edges{false, false, false}));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, RawAxesFromKeys) {
  struct Case {
    std::initializer_list<Key> held;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::A, Key::D}, 0, 0},
      {{Key::LeftArrow}, -1, 0},
      {{Key::RightArrow, Key::W}, 1, 1},
      {{Key::S}, 0, -1},
      {{Key::DownArrow, Key::S}, 0, -1},
      {{Key::UpArrow}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case with " << c.held.size() << " keys, h " << c.horizontal);
    for (Key k : c.held) input.KeyDown(k);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    input.ReleaseAll();
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  }
}

TEST_F(InputTest, SmoothedAxisRampsAndReturns) {
  input.KeyDown(Key::D);
  Frame();
  float first = Input::GetAxis("Horizontal");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 1.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "reaches full after half a second";
  input.KeyUp(Key::D);
  input.KeyDown(Key::A);
  Frame();
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f) << "reversing snaps through zero";
  input.KeyUp(Key::A);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "falls back to rest";
}

TEST_F(InputTest, PointerAxesCountThisFrameOnly) {
  input.MouseMove(10, -20);
  input.MouseMove(5, 0);
  input.Scroll(2);
  input.MouseAt(100, 50);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f) << "moving up the window is positive";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mousePosition().x, 100.0f);
  EXPECT_EQ(Input::mousePosition().y, 50.0f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::mousePosition().x, 100.0f) << "the position stays";
}

TEST_F(InputTest, OverrideReplacesAnAxisUntilCleared) {
  input.KeyDown(Key::D);
  EXPECT_TRUE(input.SetAxisOverride("Horizontal", -0.5f));
  EXPECT_TRUE(input.SetAxisOverride("Mouse X", 3.0f));
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f) << "an override holds across frames";
  input.ClearAxisOverride("Horizontal");
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_FALSE(input.SetAxisOverride("Sideways", 1.0f));
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  input.TouchDown(4, 10, 20);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(4, 15, 18);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaX, 5.0f);
  EXPECT_EQ(Input::GetTouch(0).deltaY, -2.0f);
  input.TouchUp(4, 15, 18);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1) << "a lifted finger is still seen the frame it lifts";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "out of range gives an idle touch";
}

TEST_F(InputTest, QuickTouchBeginsThenEnds) {
  input.TouchDown(1, 0, 0);
  input.TouchUp(1, 0, 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(KeyNames, ScriptNamesMapToKeys) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  } cases[] = {
      {"w", Key::W}, {"W", Key::W}, {"7", Key::Digit7}, {"space", Key::Space}, {"esc", Key::Escape},
      {"Enter", Key::Enter}, {"shift", Key::LeftShift}, {"f11", Key::F11}, {"F1", Key::F1},
      {"up", Key::UpArrow}, {"", std::nullopt}, {"ww", std::nullopt}, {"f13", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InputSystem::KeyFromName(c.name), c.key);
  }
  for (size_t i = 0; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << "every key has a name that reads back";
  }
}

// Reads input in Update, as game code does.
class KeyWatcher : public Behaviour {
 public:
  void Update() override { downs.push_back(Input::GetKeyDown(Key::E)); }
  std::vector<bool> downs;
};

TEST(InputInWorld, FedEventsShowInTheNextFrameOnly) {
  World world;
  auto& input = world.AddSystem<InputSystem>();
  auto* watcher = world.CreateObject("watcher")->AddComponent<KeyWatcher>();
  world.Tick(kFrame);
  input.KeyDown(Key::E);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_EQ(watcher->downs, (std::vector<bool>{false, true, false}));
}

TEST(InputWithoutSystem, ReadsIdle) {
  ASSERT_EQ(InputSystem::Current(), nullptr);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

namespace {

// Counts the presses and releases a physics-step reader and a frame reader each see.
class EdgeCounter : public Behaviour {
 public:
  int fixedDowns = 0, fixedUps = 0, frameDowns = 0, frameUps = 0;
  void FixedUpdate() override {
    fixedDowns += Input::GetMouseButtonDown(0);
    fixedUps += Input::GetMouseButtonUp(0);
  }
  void Update() override {
    frameDowns += Input::GetMouseButtonDown(0);
    frameUps += Input::GetMouseButtonUp(0);
  }
};

TEST(InputInPhysicsSteps, EveryEdgeReachesThePhysicsStepOnceWhateverTheFrameRate) {
  // At 120 frames a second only every other frame runs a physics step.
  for (float frame : {1.0f / 120, 1.0f / 60, 1.0f / 25}) {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    EdgeCounter* c = world.CreateObject("c")->AddComponent<EdgeCounter>();
    for (int press = 0; press < 10; ++press) {
      input.MouseButton(0, true);
      world.Tick(frame);
      world.Tick(frame);
      input.MouseButton(0, false);
      world.Tick(frame);
      world.Tick(frame);
    }
    for (int i = 0; i < 4; ++i) world.Tick(frame);
    EXPECT_EQ(c->fixedDowns, 10) << "frame " << frame;
    EXPECT_EQ(c->fixedUps, 10) << "frame " << frame;
    EXPECT_EQ(c->frameDowns, 10) << "frame " << frame;
    EXPECT_EQ(c->frameUps, 10) << "frame " << frame;
  }
}

}  // namespace
