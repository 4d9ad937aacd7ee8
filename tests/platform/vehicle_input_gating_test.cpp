// Driving and walking from keys, axis overrides and a game controller: they act only while the
// vehicle's or the farmer's controls are on screen, claim the movement axes while they do, read the
// controller's sticks and triggers through a dead zone, and Tilt mode steers from the controller's
// motion sensor (straight while it is held level) or, without one, from the keys, saying so once.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toast.h"
#include "platform/vehicle/character_motor.h"
#include "platform/vehicle/stick_dead_zone.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input.h"

using namespace furrow;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DrivingInputTest : public ::testing::Test {
 protected:
  // The accelerator is a child of the controls object, so hiding the controls hides it too.
  // VehicleInput gets no explicit controls here: the tests rely on it finding the accelerator by
  // its name.
  void SetUp() override {
    input = &world.AddSystem<InputSystem>();
    GameObject* canvas = world.CreateObject("Vehicle_Canvas");
    canvas->AddComponent<Canvas>();
    controls = world.CreateObject("Vehicle_PlayingButtons", canvas);
    controls->AddComponent<RectTransform>()->Stretch();
    accel = world.CreateObject(VehicleInput::kAccel, controls);
    accel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 0}, {120, 120});
    accel->AddComponent<Button>();
    driving = world.CreateObject("VehicleInput")->AddComponent<VehicleInput>();
    vehicle = world.CreateObject("Vehicle")->AddComponent<VehicleController>();
    // Makes this the vehicle that is driven, so the tests can check the throttle on the vehicle as
    // well as on the input.
    VehicleControlSettings::Of(world).SetActiveVehicle(vehicle);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  World world;
  InputSystem* input = nullptr;
  GameObject* controls = nullptr;
  GameObject* accel = nullptr;
  VehicleInput* driving = nullptr;
  VehicleController* vehicle = nullptr;
};

TEST_F(DrivingInputTest, KeysOverridesAndTheControllerDriveOnlyWhileTheDrivingControlsShow) {
  struct Source {
    const char* what;
    void (*press)(InputSystem&);
  };
  const Source sources[] = {
      {"the W key", [](InputSystem& in) { in.KeyDown(Key::W); }},
      {"an axis override", [](InputSystem& in) { in.SetAxisOverride("Vertical", 1.0f); }},
      {"the left stick", [](InputSystem& in) { in.SetPadAxis(PadAxis::LeftY, 1.0f); }},
      {"the right trigger", [](InputSystem& in) { in.SetPadAxis(PadAxis::RightTrigger, 1.0f); }},
  };
  input->SetPadConnected(true, false);
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    // The input is applied once and stays held through both passes, hidden first. The same held
    // input must do nothing and then start to drive as soon as the controls show.
    s.press(*input);
    for (bool shown : {false, true}) {
      SCOPED_TRACE(shown ? "shown" : "hidden");
      controls->SetActive(shown);
      Frames(60);  // long enough for a smoothed key to reach full travel
      // Comparing the condition with shown checks both directions in one line: full throttle when
      // shown, and not when hidden.
      EXPECT_EQ(driving->throttle() > 0.9f, shown);
      EXPECT_EQ(vehicle->throttle > 0.9f, shown);
      Frames(1);
      EXPECT_EQ(input->axesClaimed(), shown) << "arrows leave menu navigation only while driving";
    }
    // Both clean-ups run whichever source was used, and 60 frames let a smoothed key run down. The
    // controls are still showing here, so the zero comes from the released input and not from the
    // gating.
    input->ReleaseAll();
    input->ClearAxisOverride("Vertical");
    Frames(60);
    EXPECT_EQ(driving->throttle(), 0.0f);
  }
}

TEST_F(DrivingInputTest, WithoutAControlsObjectTheAcceleratorButtonStandsForIt) {
  input->SetAxisOverride("Vertical", 1.0f);
  Frames();
  EXPECT_FLOAT_EQ(driving->throttle(), 1.0f) << "found by its name; its parent shows";
  // Only the button is hidden; its parent still shows. That is why pointing controls at the parent
  // below brings the throttle back.
  accel->SetActive(false);
  Frames();
  EXPECT_EQ(driving->throttle(), 0.0f);
  driving->controls = controls;
  Frames();
  EXPECT_FLOAT_EQ(driving->throttle(), 1.0f) << "an explicit controls object wins";
}

TEST_F(DrivingInputTest, ControllerSticksAndTriggersReadThroughADeadZone) {
  struct Case {
    PadAxis axis;
    float value;
    float steering, throttle, brake;
  };
  // Past the dead zone d the travel is rescaled as (v - d) / (1 - d), so this value reads as one
  // half. If d were 0.2, it would be 0.6, and (0.6 - 0.2) / 0.8 = 0.5.
  const float half = kStickDeadZone + 0.5f * (1.0f - kStickDeadZone);  // reads as 0.5
  const Case cases[] = {
      {PadAxis::LeftX, 0.1f, 0, 0, 0},       // resting drift
      {PadAxis::LeftX, -half, -0.5f, 0, 0},  // steer left, rescaled past the dead zone
      {PadAxis::LeftX, 1.0f, 1, 0, 0},
      {PadAxis::LeftY, half, 0, 0.5f, 0},
      {PadAxis::LeftY, -1.0f, 0, 0, 1},      // stick back brakes
      {PadAxis::RightTrigger, 1.0f, 0, 1, 0},
      {PadAxis::LeftTrigger, half, 0, 0, 0.5f},
      {PadAxis::LeftTrigger, 0.1f, 0, 0, 0},
  };
  input->SetPadConnected(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PadAxisName(c.axis)) + " " + std::to_string(c.value));
    input->SetPadAxis(c.axis, c.value);
    // One frame is enough: controller values act at once, without the build-up that a key needs.
    Frames();
    EXPECT_NEAR(driving->steering(), c.steering, 1e-4f);
    EXPECT_NEAR(driving->throttle(), c.throttle, 1e-4f);
    EXPECT_NEAR(driving->brake(), c.brake, 1e-4f);
    // Back to rest, so the next case reads its own axis alone.
    input->SetPadAxis(c.axis, 0.0f);
  }
  input->PadButtonEvent(PadButton::X, true);
  Frames();
  EXPECT_TRUE(driving->handbrake()) << "X holds the handbrake";
}

TEST_F(DrivingInputTest, TiltFromTheMotionSensorDrivesStraightWhileHeldNearlyLevel) {
  VehicleControlSettings::Of(world).mode = VehicleControlSettings::Mode::Tilt;
  input->SetPadConnected(true, /*hasTilt=*/true);
  // Each call ticks one frame, and the steering remembers whether it was straight or turning, so
  // the order of the calls below is part of the test.
  auto steerAt = [&](float lean) {
    input->SetPadAxis(PadAxis::Tilt, lean);
    Frames();
    return driving->steering();
  };
  // The lean between the edge of the dead zone and full lock, which is spread over steering from 0
  // to 1.
  const float span = driving->tiltFullLock - driving->tiltDeadZone;
  EXPECT_EQ(steerAt(0.03f), 0.0f) << "sensor noise";
  EXPECT_EQ(steerAt(0.08f), 0.0f) << "a shaky hand inside the neutral band";
  EXPECT_NEAR(steerAt(0.3f), (0.3f - driving->tiltDeadZone) / span, 1e-4f);
  // The same 0.08 gave 0 earlier. Leaving straight takes a lean beyond the wider neutral band, but
  // once turning only the smaller dead zone brings it back to 0. That dead zone must lie between
  // 0.04 and 0.08 for these checks to hold.
  EXPECT_NEAR(steerAt(0.08f), (0.08f - driving->tiltDeadZone) / span, 1e-4f)
      << "once turning it eases back rather than snapping straight";
  EXPECT_EQ(steerAt(0.04f), 0.0f) << "straight again inside the dead zone";
  EXPECT_EQ(steerAt(0.08f), 0.0f) << "and the band holds it there";
  EXPECT_FLOAT_EQ(steerAt(-1.0f), -1.0f);
  EXPECT_FALSE(Toast::instance && Toast::instance->visible()) << "a sensor needs no notice";
}

TEST_F(DrivingInputTest, TiltWithoutASensorSteersFromTheKeysAndSaysSoOnce) {
  // No controller is connected in this test, so Tilt mode has no sensor to read and has to fall
  // back.
  VehicleControlSettings::Of(world).mode = VehicleControlSettings::Mode::Tilt;
  controls->SetActive(false);
  Frames();
  EXPECT_FALSE(VehicleControlSettings::Of(world).tiltFallbackTold) << "not while nobody drives";
  controls->SetActive(true);
  input->SetAxisOverride("Horizontal", -0.4f);
  Frames();
  EXPECT_NEAR(driving->steering(), -0.4f, 1e-4f) << "A/D (the Horizontal axis) steer";
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(Toast::instance->text(), VehicleInput::kNoTiltNotice);
  // Hidden by hand, so a toast seen later can only be a second notice. Going to Buttons and back
  // then checks that re-entering Tilt mode does not bring it up again.
  Toast::instance->Hide();
  VehicleControlSettings::Of(world).mode = VehicleControlSettings::Mode::Buttons;
  Frames();
  VehicleControlSettings::Of(world).mode = VehicleControlSettings::Mode::Tilt;
  Frames(30);
  EXPECT_FALSE(Toast::instance->visible()) << "said once";
}

// ---- the walking farmer ---------------------------------------------------------------------------

TEST_F(DrivingInputTest, TheFarmerWalksFromKeysAndTheStickOnlyWhileHisControlsShow) {
  // With the driving controls hidden the vehicle does not claim the movement axes, so any claim
  // seen below is the farmer's.
  controls->SetActive(false);  // not driving
  GameObject* farmerControls = world.CreateObject("FarmerControls");
  GameObject* farmer = world.CreateObject("Farmer");
  auto* motor = farmer->AddComponent<CharacterMotor>();
  motor->controls = farmerControls;
  struct Source {
    const char* what;
    // The flag lets each source undo its own input, so the next one starts with nothing held.
    void (*press)(InputSystem&, bool);
  };
  const Source sources[] = {
      {"an axis override", [](InputSystem& in, bool on) {
         if (on) in.SetAxisOverride("Horizontal", 1.0f);
         else in.ClearAxisOverride("Horizontal");
       }},
      {"the left stick", [](InputSystem& in, bool on) { in.SetPadAxis(PadAxis::LeftX, on ? 1.0f : 0.0f); }},
  };
  input->SetPadConnected(true, false);
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    s.press(*input, true);
    for (bool shown : {false, true}) {
      SCOPED_TRACE(shown ? "shown" : "hidden");
      farmerControls->SetActive(shown);
      // The farmer's position carries over from pass to pass, so each measures from where it
      // starts. In 30 frames, half a second, he must cover more than 0.5 when his controls show,
      // and must not when they are hidden.
      const float x0 = farmer->transform.position().x;
      Frames(30);
      EXPECT_EQ(farmer->transform.position().x > x0 + 0.5f, shown);
      Frames(1);
      EXPECT_EQ(input->axesClaimed(), shown);
    }
    s.press(*input, false);
    Frames();
  }
}

}  // namespace
