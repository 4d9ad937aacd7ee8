/*
 * Feeds raw key, mouse and touch events to an InputSystem and checks what game code reads back
 * through Input. Events collect until the next step, which turns them into held states, edges that
 * last one frame, axes and touch phases. Most tests step the system directly through the fixture's
 * Frame, so events must be fed before Frame and read after it. The last ones put the system in a
 * World and let Tick step it, to check what Update and FixedUpdate see. Input is only a reader
 * over a system or a world, so the tests make a new one wherever they read.
 */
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

// What one key or button shows in one frame. The default comparison lets whole sequences of frames
// be checked with a single EXPECT_EQ.
struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};
// Lets a failed check print the three flags by name, since GoogleTest uses a stream operator when
// a type has one.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}
Edges KeyEdges(const InputSystem& s, Key k) {
  const Input in(&s);
  return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
}
Edges ButtonEdges(const InputSystem& s, int b) {
  const Input in(&s);
  return {in.GetMouseButton(b), in.GetMouseButtonDown(b), in.GetMouseButtonUp(b)};
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  std::vector<Edges> seen;
  input.KeyDown(Key::W);
  Frame();
  seen.push_back(KeyEdges(input, Key::W));
  input.KeyDown(Key::W);  // a repeat while held is no new press
  Frame();
  seen.push_back(KeyEdges(input, Key::W));
  input.KeyUp(Key::W);
  Frame();
  seen.push_back(KeyEdges(input, Key::W));
  Frame();
  seen.push_back(KeyEdges(input, Key::W));
  // One row for each frame: pressed, still held through the repeat, released, at rest.
  std::vector<Edges> want = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(seen, want);
}

// Press and release both arrive before the first step. The release has to wait for the second
// frame, otherwise code that reads once a frame would miss a quick tap.
TEST_F(InputTest, TapInsideOneFrameIsHeldForOneFrame) {
  input.KeyDown(Key::Space);
  input.KeyUp(Key::Space);
  input.MouseButton(0, true);
  input.MouseButton(0, false);
  std::vector<Edges> keys, buttons;
  for (int i = 0; i < 3; ++i) {
    Frame();
    keys.push_back(KeyEdges(input, Key::Space));
    buttons.push_back(ButtonEdges(input, 0));
  }
  std::vector<Edges> want = {{true, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(buttons, want);
}

TEST_F(InputTest, MouseButtonsAreSeparateAndOutOfRangeIsIgnored) {
  input.MouseButton(2, true);
  // Numbers outside the range must be dropped when fed and read as not pressed, without touching
  // the state of a real button.
  input.MouseButton(7, true);
  input.MouseButton(-1, true);
  Frame();
  EXPECT_EQ(ButtonEdges(input, 2), (Edges{true, true, false}));
  EXPECT_EQ(ButtonEdges(input, 0), (Edges{false, false, false}));
  EXPECT_FALSE(Input(&input).GetMouseButton(7));
  EXPECT_FALSE(Input(&input).GetMouseButton(-1));
}

TEST_F(InputTest, RawAxesFromKeys) {
  // Opposite keys cancel to 0, and two keys for the same direction still give 1 and not 2.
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
    EXPECT_EQ(Input(&input).GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input(&input).GetAxisRaw("Vertical"), c.vertical);
    // Takes effect with the next step, like any other event. It also lets each case start with no
    // key held.
    input.ReleaseAll();
    Frame();
    EXPECT_EQ(Input(&input).GetAxisRaw("Horizontal"), 0.0f);
  }
}

TEST_F(InputTest, SmoothedAxisRampsAndReturns) {
  input.KeyDown(Key::D);
  // A single frame has to leave the axis strictly between 0 and 1, which tells a ramp from a jump.
  Frame();
  float first = Input(&input).GetAxis("Horizontal");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 1.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Input(&input).GetAxis("Horizontal"), 1.0f) << "reaches full after half a second";
  // Release and opposite press fall in the same step, with the axis at full 1. It must be negative
  // one frame later, where a plain ramp would still be well above zero.
  input.KeyUp(Key::D);
  input.KeyDown(Key::A);
  Frame();
  EXPECT_LT(Input(&input).GetAxis("Horizontal"), 0.0f) << "reversing snaps through zero";
  input.KeyUp(Key::A);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Input(&input).GetAxis("Horizontal"), 0.0f) << "falls back to rest";
}

TEST_F(InputTest, PointerAxesCountThisFrameOnly) {
  // Movements within a frame add up and are scaled by 0.1: (10 + 5) * 0.1 = 1.5 across and 20 *
  // 0.1 = 2 up, with the sign turned because window y grows downward. The scroll gives 2 * 0.1 =
  // 0.2. MouseMove feeds these axes, and the position comes from MouseAt.
  input.MouseMove(10, -20);
  input.MouseMove(5, 0);
  input.Scroll(2);
  input.MouseAt(100, 50);
  Frame();
  EXPECT_FLOAT_EQ(Input(&input).GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(Input(&input).GetAxis("Mouse Y"), 2.0f) << "moving up the window is positive";
  EXPECT_FLOAT_EQ(Input(&input).GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input(&input).mousePosition().x, 100.0f);
  EXPECT_EQ(Input(&input).mousePosition().y, 50.0f);
  Frame();
  EXPECT_EQ(Input(&input).GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input(&input).GetAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(Input(&input).GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input(&input).mousePosition().x, 100.0f) << "the position stays";
}

TEST_F(InputTest, OverrideReplacesAnAxisUntilCleared) {
  input.KeyDown(Key::D);
  // The override must win over the held D key, in both the smoothed and the raw reading.
  EXPECT_TRUE(input.SetAxisOverride("Horizontal", -0.5f));
  EXPECT_TRUE(input.SetAxisOverride("Mouse X", 3.0f));
  Frame();
  EXPECT_EQ(Input(&input).GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(Input(&input).GetAxisRaw("Horizontal"), -0.5f);
  Frame();
  EXPECT_EQ(Input(&input).GetAxis("Mouse X"), 3.0f) << "an override holds across frames";
  // Clearing works at once, with no step in between. D is still held, so the raw axis returns to
  // 1.
  input.ClearAxisOverride("Horizontal");
  EXPECT_EQ(Input(&input).GetAxisRaw("Horizontal"), 1.0f);
  // An unknown axis is refused, and reading it gives 0.
  EXPECT_FALSE(input.SetAxisOverride("Sideways", 1.0f));
  EXPECT_EQ(Input(&input).GetAxis("Sideways"), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  // GetTouch takes a position in the list, not a finger number, so finger 4 is found at index 0.
  input.TouchDown(4, 10, 20);
  Frame();
  ASSERT_EQ(Input(&input).touchCount(), 1);
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input(&input).GetTouch(0).fingerId, 4);
  Frame();
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Stationary);
  // The change is counted from the last position: 15 - 10 = 5 and 18 - 20 = -2. It stays in window
  // directions, unlike the "Mouse Y" axis, which turns the sign.
  input.TouchMove(4, 15, 18);
  Frame();
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input(&input).GetTouch(0).deltaX, 5.0f);
  EXPECT_EQ(Input(&input).GetTouch(0).deltaY, -2.0f);
  input.TouchUp(4, 15, 18);
  Frame();
  ASSERT_EQ(Input(&input).touchCount(), 1) << "a lifted finger is still seen the frame it lifts";
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input(&input).touchCount(), 0);
  EXPECT_EQ(Input(&input).GetTouch(3).fingerId, 0) << "out of range gives an idle touch";
}

// The touch version of a tap inside one frame: the end is put off to the second frame so that
// Began is seen first.
TEST_F(InputTest, QuickTouchBeginsThenEnds) {
  input.TouchDown(1, 0, 0);
  input.TouchUp(1, 0, 0);
  Frame();
  ASSERT_EQ(Input(&input).touchCount(), 1);
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input(&input).touchCount(), 1);
  EXPECT_EQ(Input(&input).GetTouch(0).phase, TouchPhase::Ended);
}

TEST(KeyNames, ScriptNamesMapToKeys) {
  // Letter case does not matter and some keys answer to short names such as "esc". Empty, unknown
  // and out-of-range names give no key instead of a default one.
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
  // Walks the enum by number, so it relies on the keys running from 0 to kKeyCount - 1 without
  // gaps. It also catches two keys that share a name.
  for (size_t i = 0; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << "every key has a name that reads back";
  }
}

// Reads input in Update, as game code does.
class KeyWatcher : public Behaviour {
 public:
  // Adds one entry for each frame, so the position in `downs` is the frame number.
  void Update() override { downs.push_back(Input(world()).GetKeyDown(Key::E)); }
  std::vector<bool> downs;
};

TEST(InputInWorld, FedEventsShowInTheNextFrameOnly) {
  World world;
  auto& input = world.AddSystem<InputSystem>();
  auto* watcher = world.CreateObject("watcher")->AddComponent<KeyWatcher>();
  world.Tick(kFrame);
  // Fed between two ticks and never released. The third frame must read false because the edge has
  // passed, although the key is still held.
  input.KeyDown(Key::E);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_EQ(watcher->downs, (std::vector<bool>{false, true, false}));
}

TEST(InputWithoutSystem, ReadsIdle) {
  // No InputSystem is added here. Reads must then give resting values, so game code need not check
  // for one.
  World world;
  const Input idle(world);
  EXPECT_FALSE(idle.GetKey(Key::W));
  EXPECT_EQ(idle.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(idle.touchCount(), 0);
}

}  // namespace

namespace {

// Counts the presses and releases a physics-step reader and a frame reader each see.
class EdgeCounter : public Behaviour {
 public:
  // A reading of true adds 1, so an edge seen by two steps or two frames would push its count
  // above the number of presses.
  int fixedDowns = 0, fixedUps = 0, frameDowns = 0, frameUps = 0;
  void FixedUpdate() override {
    fixedDowns += Input(world()).GetMouseButtonDown(0);
    fixedUps += Input(world()).GetMouseButtonUp(0);
  }
  void Update() override {
    frameDowns += Input(world()).GetMouseButtonDown(0);
    frameUps += Input(world()).GetMouseButtonUp(0);
  }
};

TEST(InputInPhysicsSteps, EveryEdgeReachesThePhysicsStepOnceWhateverTheFrameRate) {
  // At 120 frames a second only every other frame runs a physics step.
  for (float frame : {1.0f / 120, 1.0f / 60, 1.0f / 25}) {
    // A new world for each frame rate, so the counters start from 0.
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    EdgeCounter* c = world.CreateObject("c")->AddComponent<EdgeCounter>();
    // Press and release each last two frames, which at 120 frames a second leaves just one physics
    // step to catch each edge. At 25 frames a second a single frame covers more than one step, and
    // only one of them may see it.
    for (int press = 0; press < 10; ++press) {
      input.MouseButton(0, true);
      world.Tick(frame);
      world.Tick(frame);
      input.MouseButton(0, false);
      world.Tick(frame);
      world.Tick(frame);
    }
    // Gives the last release time to reach a physics step before the counts are read.
    for (int i = 0; i < 4; ++i) world.Tick(frame);
    EXPECT_EQ(c->fixedDowns, 10) << "frame " << frame;
    EXPECT_EQ(c->fixedUps, 10) << "frame " << frame;
    EXPECT_EQ(c->frameDowns, 10) << "frame " << frame;
    EXPECT_EQ(c->frameUps, 10) << "frame " << frame;
  }
}

}  // namespace
