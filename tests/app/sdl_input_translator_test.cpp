#if FURROW_HAS_SDL
// The window's SDL events become InputSystem state and nothing else: keys without their
// repeats, the mouse scaled to drawable pixels, fingers as small ids of their own, the driving
// controller's buttons, sticks (dead zone, y up), triggers and tilt from its accelerometer.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/sdl/pad_reading.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_input_translator.h"

namespace furrow {
namespace {

constexpr float kG = 9.80665f;
constexpr float kDeg = 0.0174533f;

// Controllers as the test plugs them in: device index N opens as instance id 100 + N; indexes
// from 10 up are joysticks that are no controllers.
struct FakePads : PadDevices {
  std::vector<bool> tilt = std::vector<bool>(10, false);
  std::vector<SDL_JoystickID> opened, closed;
  std::optional<Opened> Open(int deviceIndex) override {
    if (deviceIndex >= 10) return std::nullopt;
    opened.push_back(100 + deviceIndex);
    return Opened{100 + deviceIndex, tilt[static_cast<size_t>(deviceIndex)]};
  }
  void Close(SDL_JoystickID id) override { closed.push_back(id); }
};

class SdlInputTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetRecorder([this](std::span<const InputEvent> events, float) { fed.assign(events.begin(), events.end()); });
  }
  // Runs one frame and returns how many events reached the InputSystem since the last.
  size_t Frame() {
    translator.EndEvents();
    fed.clear();
    world.Tick(1.0f / 60.0f);
    return fed.size();
  }
  void Send(const SDL_Event& e) { translator.Translate(e); }

  static SDL_Event KeyEvent(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  static SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
  }
  static SDL_Event PadButtonEvent(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
  }
  static SDL_Event Axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  static SDL_Event Accel(SDL_JoystickID pad, float x, float y, float z, Sint32 sensor = SDL_SENSOR_ACCEL) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = pad;
    e.csensor.sensor = sensor;
    e.csensor.data[0] = x;
    e.csensor.data[1] = y;
    e.csensor.data[2] = z;
    return e;
  }
  // A controller held leaning `degrees` to the right (right grip down), pitched `pitch` towards
  // the player.
  static SDL_Event Leaning(SDL_JoystickID pad, float degrees, float pitch = 0) {
    const float roll = degrees * kDeg, p = pitch * kDeg;
    return Accel(pad, -kG * std::sin(roll), kG * std::cos(roll) * std::cos(p), kG * std::cos(roll) * std::sin(p));
  }

  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  FakePads pads;
  SdlInputTranslator translator{input, &pads};
  std::vector<InputEvent> fed;
};

TEST_F(SdlInputTranslatorTest, KeysGoDownAndUpAndRepeatsFeedNothing) {
  Send(KeyEvent(SDLK_w, true));
  EXPECT_EQ(Frame(), 1u);
  EXPECT_TRUE(input.key(Key::W));
  EXPECT_TRUE(input.keyDown(Key::W));
  // Held: the system's auto-repeat arrives many times and is no press.
  for (int i = 0; i < 5; ++i) Send(KeyEvent(SDLK_w, true, true));
  EXPECT_EQ(Frame(), 0u);
  EXPECT_TRUE(input.key(Key::W));
  EXPECT_FALSE(input.keyDown(Key::W));
  Send(KeyEvent(SDLK_w, false));
  Frame();
  EXPECT_FALSE(input.key(Key::W));
  EXPECT_TRUE(input.keyUp(Key::W));

  const struct {
    SDL_Keycode sdl;
    Key key;
  } keys[] = {{SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape},
              {SDLK_SPACE, Key::Space},  {SDLK_TAB, Key::Tab},         {SDLK_LEFT, Key::LeftArrow},
              {SDLK_e, Key::E},          {SDLK_7, Key::Digit7},        {SDLK_F11, Key::F11}};
  for (const auto& k : keys) {
    Send(KeyEvent(k.sdl, true));
    Frame();
    EXPECT_TRUE(input.keyDown(k.key)) << SDL_GetKeyName(k.sdl);
    Send(KeyEvent(k.sdl, false));
    Frame();
  }
  Send(KeyEvent(SDLK_PRINTSCREEN, true));  // a key the game does not know
  EXPECT_EQ(Frame(), 0u);
}

TEST_F(SdlInputTranslatorTest, TheMouseIsScaledToDrawablePixels) {
  translator.SetWindowSize(640, 360, 1280, 720);  // a screen of two pixels a point
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  move.motion.xrel = 3;
  move.motion.yrel = -2;
  Send(move);
  Frame();
  EXPECT_FLOAT_EQ(input.pointerX(), 200);
  EXPECT_FLOAT_EQ(input.pointerY(), 100);
  EXPECT_FLOAT_EQ(input.mouseX(), 6 * Input::mouseSensitivity);

  Send(MouseButton(SDL_BUTTON_LEFT, true, 300, 200));
  Frame();
  EXPECT_TRUE(input.buttonDown(0));
  EXPECT_FLOAT_EQ(input.pointerX(), 600);
  EXPECT_FLOAT_EQ(input.pointerY(), 400);
  Send(MouseButton(SDL_BUTTON_LEFT, false, 300, 200));
  Send(MouseButton(SDL_BUTTON_RIGHT, true, 300, 200));
  Frame();
  EXPECT_TRUE(input.buttonUp(0));
  EXPECT_TRUE(input.button(1));
  Send(MouseButton(SDL_BUTTON_RIGHT, false, 300, 200));
  Frame();

  // A finger's press copied as a mouse press is not pressed twice.
  Send(MouseButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_FALSE(input.button(0));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2;
  Send(wheel);
  Frame();
  const float away = input.axis(InputSystem::Axis::MouseScrollWheel, true);
  EXPECT_GT(away, 0);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way
  Send(wheel);
  Frame();
  EXPECT_FLOAT_EQ(input.axis(InputSystem::Axis::MouseScrollWheel, true), -away);
}

TEST_F(SdlInputTranslatorTest, FingersGetSmallIdsThatStayTheirsWhileTheyTouch) {
  translator.SetWindowSize(1280, 720, 1280, 720);
  Send(FingerEvent(SDL_FINGERDOWN, 90000000001, 0.25f, 0.5f));
  Send(FingerEvent(SDL_FINGERDOWN, 77, 0.75f, 0.5f));
  Frame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_FLOAT_EQ(input.touches()[0].x, 320);
  EXPECT_FLOAT_EQ(input.touches()[0].y, 360);
  EXPECT_EQ(input.touches()[1].fingerId, 1);

  // The first lifts, the second moves: it keeps its id; a new finger takes the free one.
  Send(FingerEvent(SDL_FINGERUP, 90000000001, 0.25f, 0.5f));
  Send(FingerEvent(SDL_FINGERMOTION, 77, 0.8f, 0.5f));
  Frame();
  Send(FingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  Frame();
  std::vector<int> ids;
  for (const Touch& t : input.touches()) ids.push_back(t.fingerId);
  EXPECT_EQ(ids, (std::vector<int>{1, 0}));
  EXPECT_EQ(translator.fingersDown(), 2);

  // Fingers past what the game tracks, the mouse as a finger, and a finger never seen going
  // down are all left out.
  for (int i = 0; i < 20; ++i) Send(FingerEvent(SDL_FINGERDOWN, 1000 + i, 0.5f, 0.5f));
  Send(FingerEvent(SDL_FINGERDOWN, 2000, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Send(FingerEvent(SDL_FINGERMOTION, 3000, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(translator.fingersDown(), SdlInputTranslator::kMaxFingers);
  for (const Touch& t : input.touches()) {
    EXPECT_GE(t.fingerId, 0);
    EXPECT_LT(t.fingerId, SdlInputTranslator::kMaxFingers);
  }
}

TEST_F(SdlInputTranslatorTest, LosingTheFocusLetsGoOfEverything) {
  Send(KeyEvent(SDLK_d, true));
  Send(MouseButton(SDL_BUTTON_LEFT, true, 10, 10));
  Send(FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  Send(Device(SDL_CONTROLLERDEVICEADDED, 0));
  Send(PadButtonEvent(100, SDL_CONTROLLER_BUTTON_A, true));
  Send(Axis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Frame();
  ASSERT_TRUE(input.key(Key::D));
  ASSERT_TRUE(input.padButton(PadButton::A));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(translator.Translate(lost));
  Frame();
  EXPECT_FALSE(input.key(Key::D));
  EXPECT_FALSE(input.button(0));
  EXPECT_FALSE(input.padButton(PadButton::A));
  EXPECT_EQ(input.padAxis(PadAxis::LeftX), 0);
  EXPECT_EQ(translator.fingersDown(), 0);
  EXPECT_TRUE(input.padConnected()) << "the controller is still plugged in";
  // The same stick reading again after the focus comes back is a new one.
  Send(Axis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Frame();
  EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftX), 1);
}

TEST_F(SdlInputTranslatorTest, TheFirstControllerPluggedInDrives) {
  pads.tilt[1] = true;
  Send(Device(SDL_CONTROLLERDEVICEADDED, 10));  // a joystick that is no controller
  Frame();
  EXPECT_FALSE(input.padConnected());
  Send(Device(SDL_CONTROLLERDEVICEADDED, 0));
  Send(Device(SDL_CONTROLLERDEVICEADDED, 1));
  Send(Device(SDL_CONTROLLERDEVICEADDED, 0));  // reported again: opened twice, closed once
  Frame();
  EXPECT_TRUE(input.padConnected());
  EXPECT_FALSE(input.padHasTilt());
  EXPECT_EQ(pads.closed, (std::vector<SDL_JoystickID>{100}));
  EXPECT_EQ(translator.drivingPad(), 100);

  const struct {
    Uint8 sdl;
    PadButton button;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},          {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                 {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},          {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                 {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight}};
  for (const auto& b : buttons) {
    Send(PadButtonEvent(100, b.sdl, true));
    Send(PadButtonEvent(101, SDL_CONTROLLER_BUTTON_X, true));  // the second controller is not heard
    Frame();
    EXPECT_TRUE(input.padButtonDown(b.button)) << PadButtonName(b.button);
    EXPECT_FALSE(input.padButton(PadButton::X));
    Send(PadButtonEvent(100, b.sdl, false));
    Frame();
    EXPECT_FALSE(input.padButton(b.button));
  }
  Send(PadButtonEvent(100, SDL_CONTROLLER_BUTTON_GUIDE, true));  // nothing of the game's
  EXPECT_EQ(Frame(), 0u);

  // Unplugged while held: the held button lets go, and the second controller takes over.
  Send(PadButtonEvent(100, SDL_CONTROLLER_BUTTON_A, true));
  Send(Axis(100, SDL_CONTROLLER_AXIS_LEFTY, -32768));
  Frame();
  ASSERT_FLOAT_EQ(input.padAxis(PadAxis::LeftY), 1);
  Send(Device(SDL_CONTROLLERDEVICEREMOVED, 100));
  Frame();
  EXPECT_FALSE(input.padButton(PadButton::A));
  EXPECT_EQ(input.padAxis(PadAxis::LeftY), 0);
  EXPECT_TRUE(input.padConnected());
  EXPECT_TRUE(input.padHasTilt());
  EXPECT_EQ(translator.drivingPad(), 101);
  Send(Device(SDL_CONTROLLERDEVICEREMOVED, 101));
  Frame();
  EXPECT_FALSE(input.padConnected());
  EXPECT_EQ(translator.drivingPad(), -1);
}

TEST_F(SdlInputTranslatorTest, SticksHaveADeadZoneAndPointUp) {
  Send(Device(SDL_CONTROLLERDEVICEADDED, 0));
  Frame();
  const struct {
    const char* what;
    Uint8 axis;
    Sint16 raw;
    PadAxis to;
    float value;
  } cases[] = {
      {"a drifting stick reads centred", SDL_CONTROLLER_AXIS_LEFTX, 6000, PadAxis::LeftX, 0},
      {"stick right", SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1},
      {"stick left of the dead zone, stretched", SDL_CONTROLLER_AXIS_LEFTX, -19660, PadAxis::LeftX, -0.5f},
      {"stick pushed away (SDL: negative) is up", SDL_CONTROLLER_AXIS_LEFTY, -32768, PadAxis::LeftY, 1},
      {"stick pulled back is down", SDL_CONTROLLER_AXIS_LEFTY, 32767, PadAxis::LeftY, -1},
      {"right stick up", SDL_CONTROLLER_AXIS_RIGHTY, -32768, PadAxis::RightY, 1},
      {"a trigger touched", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000, PadAxis::RightTrigger, 0},
      {"a trigger squeezed", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, PadAxis::LeftTrigger, 1},
  };
  for (const auto& c : cases) {
    Send(Axis(100, c.axis, c.raw));
    Frame();
    EXPECT_NEAR(input.padAxis(c.to), c.value, 1e-3f) << c.what;
  }
  // Within the dead zone a stick feeds nothing new.
  Send(Axis(100, SDL_CONTROLLER_AXIS_RIGHTX, 1000));
  Send(Axis(100, SDL_CONTROLLER_AXIS_RIGHTX, -3000));
  EXPECT_EQ(Frame(), 0u);
}

TEST_F(SdlInputTranslatorTest, TheAccelerometerGivesTheSidewaysLean) {
  pads.tilt[0] = true;
  Send(Device(SDL_CONTROLLERDEVICEADDED, 0));
  Frame();
  ASSERT_TRUE(input.padHasTilt());
  const struct {
    const char* what;
    float roll, pitch, tilt;
  } cases[] = {
      {"held level", 0, 0, 0},
      {"leaning right", 30, 0, 30.0f / 45},
      {"leaning left", -22.5f, 0, -0.5f},
      {"leaning right, tipped towards the player", 30, 40, 30.0f / 45},
      {"past full lean", 80, 0, 1},
      {"level, tipped away", 0, -35, 0},
  };
  for (const auto& c : cases) {
    Send(Leaning(100, c.roll, c.pitch));
    Frame();
    EXPECT_NEAR(input.padAxis(PadAxis::Tilt), c.tilt, 1e-3f) << c.what;
  }
  // Many readings in one frame feed their average once; the gyro and the other pad are not lean.
  Send(Leaning(100, 10));
  Send(Leaning(100, 20));
  Send(Leaning(100, 30));
  Send(Accel(100, 5, 5, 5, SDL_SENSOR_GYRO));
  Send(Leaning(101, -40));
  EXPECT_EQ(Frame(), 1u);
  EXPECT_NEAR(input.padAxis(PadAxis::Tilt), 20.0f / 45, 1e-3f);
  // Thrown about (no gravity to read): no lean rather than a wild one.
  Send(Accel(100, 0.5f, 0.2f, 0));
  Frame();
  EXPECT_EQ(input.padAxis(PadAxis::Tilt), 0);
}

TEST(PadReading, RawReadingsAndTheDeadZone) {
  EXPECT_FLOAT_EQ(PadReading::FromRaw(32767), 1.0f);
  EXPECT_FLOAT_EQ(PadReading::FromRaw(-32768), -1.0f);  // one step past -32767: still full travel
  EXPECT_FLOAT_EQ(PadReading::FromRaw(0), 0.0f);
  const struct {
    float in, out;
  } cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {-0.2f, 0.0f}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(PadReading::DeadZone(c.in), c.out, 1e-5f) << c.in;
}

// The real controller path: SDL's own virtual controller, plugged in, pressed and pulled out.
TEST(SdlGamepads, AVirtualControllerIsOpenedHeardAndClosed) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL controller support: " << SDL_GetError();
  struct Quit {
    ~Quit() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  } quit;
  {
    InputSystem input;
    SdlGamepads pads(nullptr);
    SdlInputTranslator translator(input, &pads);
    const auto pump = [&] {
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) translator.Translate(e);
      translator.EndEvents();
      input.Step(1.0f / 60.0f);
    };
    pump();  // whatever was plugged in before
    if (translator.drivingPad() != -1) GTEST_SKIP() << "a real controller is plugged in and drives";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "furrow test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    pump();
    EXPECT_EQ(translator.drivingPad(), SDL_JoystickInstanceID(joy));
    EXPECT_TRUE(input.padConnected());
    EXPECT_FALSE(input.padHasTilt());
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump();
    EXPECT_TRUE(input.padButtonDown(PadButton::A));
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftY), 1);
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(translator.drivingPad(), -1);
    EXPECT_FALSE(input.padButton(PadButton::A));
  }
}

}  // namespace
}  // namespace furrow
#endif
