// The drone's buttons: the eight press and release operations set and clear the live
// controller's flags, and the controller turns them into turn and throttle commands.

#include "drone/drone_mobile_control.h"
#include "drone/hover_control.h"
#include "drone/hover_orientation.h"
#include "drone/movement_engine.h"
#include "drone_fixture.h"

using namespace furrow;
using namespace furrow::testing;

namespace {

// Follows a button press from DroneMobileControl, through the flags on the live HoverControl, to
// the Turn and Thrust values on the orientation and movement behaviours. The fixture links those
// two to the controller and then steps once, so the controller has started and registered itself
// as the instance before a test presses anything. Presses and releases change flags at once, while
// the commands follow on the next step. The buttons sit on an object of their own, so they outlast
// a hidden or destroyed drone.
class ControlTest : public DroneTest {
 protected:
  ControlTest() {
    Body({0, 10, 0});
    orientation = drone->AddComponent<HoverOrientation>();
    movement = drone->AddComponent<MovementEngine>();
    control = drone->AddComponent<HoverControl>();
    control->Orientation = orientation;
    control->Movement = movement;
    // The buttons are given no pointer to the controller; they reach it through
    // HoverControl::instance.
    buttons = world.CreateObject("DroneControls")->AddComponent<DroneMobileControl>();
    Step();
  }
  HoverOrientation* orientation;
  MovementEngine* movement;
  HoverControl* control;
  DroneMobileControl* buttons;
};

TEST_F(ControlTest, StartingRegistersTheLiveController) { EXPECT_EQ(HoverControl::instance.Get(), control); }

struct PressCase {
  const char* name;
  void (*press)(DroneMobileControl&);
  void (*release)(DroneMobileControl&);
  // A pointer to member, so one test body can check whichever flag belongs to the button.
  bool HoverControl::*flag;
};

class PressTest : public ControlTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, PressSetsAndReleaseClearsItsFlagOnly) {
  const PressCase& c = GetParam();
  bool HoverControl::*all[] = {&HoverControl::LeftPressed, &HoverControl::RightPressed, &HoverControl::RacePressed,
                               &HoverControl::BreakPressed};
  c.press(*buttons);
  // Compares member pointers: the pressed button's own flag must be true and the other three
  // false.
  for (bool HoverControl::*f : all) EXPECT_EQ(control->*f, f == c.flag);
  c.press(*buttons);  // a second press changes nothing
  EXPECT_TRUE(control->*c.flag);
  c.release(*buttons);
  for (bool HoverControl::*f : all) EXPECT_FALSE(control->*f);
}

// Pastes the name into both methods and the flag: Left gives LeftPressed(), LeftReleased() and
// &HoverControl::LeftPressed. The two classes must therefore keep matching names. The lambdas
// capture nothing, which lets them convert to the plain function pointers in PressCase.
#define DRONE_BUTTON(name)                                                                            \
  PressCase {                                                                                      \
    #name, [](DroneMobileControl& b) { b.name##Pressed(); }, [](DroneMobileControl& b) { b.name##Released(); }, \
        &HoverControl::name##Pressed                                                               \
  }
INSTANTIATE_TEST_SUITE_P(Buttons, PressTest,
                         ::testing::Values(DRONE_BUTTON(Left), DRONE_BUTTON(Right), DRONE_BUTTON(Race),
                                           DRONE_BUTTON(Break)),
                         [](const auto& info) { return std::string(info.param.name); });
#undef DRONE_BUTTON

// Turn is -1 for left and 1 for right; thrust is 1 for race and -1 for brake. When opposite
// buttons are held together, left and race win outright and the two do not cancel to zero.
struct HeldCase {
  const char* name;
  bool left, right, race, brake;
  float turn, thrust;
};

class HeldTest : public ControlTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldTest, FlagsBecomeCommandsEveryFrame) {
  const HeldCase& c = GetParam();
  // No case expects 0.5, so a controller that skipped a write, even with nothing held, would fail.
  orientation->Turn = 0.5f;  // stale values are overwritten
  movement->Thrust = 0.5f;
  control->LeftPressed = c.left;
  control->RightPressed = c.right;
  control->RacePressed = c.race;
  control->BreakPressed = c.brake;
  Step();
  EXPECT_EQ(orientation->Turn, c.turn);
  EXPECT_EQ(movement->Thrust, c.thrust);
}

INSTANTIATE_TEST_SUITE_P(Combinations, HeldTest,
                         ::testing::Values(HeldCase{"Nothing", false, false, false, false, 0, 0},
                                           HeldCase{"Left", true, false, false, false, -1, 0},
                                           HeldCase{"Right", false, true, false, false, 1, 0},
                                           HeldCase{"LeftWinsOverRight", true, true, false, false, -1, 0},
                                           HeldCase{"Race", false, false, true, false, 0, 1},
                                           HeldCase{"Brake", false, false, false, true, 0, -1},
                                           HeldCase{"RaceWinsOverBrake", false, false, true, true, 0, 1},
                                           HeldCase{"AllFour", true, true, true, true, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, ReleasingLeftTurnsRightWhileRightIsHeld) {
  buttons->LeftPressed();
  buttons->RightPressed();
  Step();
  EXPECT_EQ(orientation->Turn, -1.0f);
  buttons->LeftReleased();
  Step();
  // The right flag stayed set while left had priority, so the turn reverses without a new press.
  EXPECT_EQ(orientation->Turn, 1.0f);
}

TEST_F(ControlTest, FlagsKeepWhileTheDroneIsHiddenAndReleaseStillClears) {
  buttons->RacePressed();
  // Hiding the drone does not clear its flags, and the instance still leads to the hidden
  // controller, so a release during that time is not lost.
  drone->SetActive(false);
  Step();
  EXPECT_TRUE(control->RacePressed);
  buttons->RaceReleased();
  EXPECT_FALSE(control->RacePressed);
}

TEST_F(ControlTest, PressesWithTheDroneGoneDoNothing) {
  // Destroys the controller, orientation and movement along with the drone, so the fixture's
  // pointers to them must not be used after this.
  world.DestroyImmediate(drone);
  // The instance reads as empty once its controller is destroyed, which is how a press can tell
  // that there is nothing to set.
  EXPECT_FALSE(HoverControl::instance);
  buttons->LeftPressed();  // must not reach a dead controller
  buttons->LeftReleased();
}

}  // namespace
