// The driving package on real Bullet physics, stepped at exactly one fixed step (0.02 s) a frame:
// a box chassis on four raycast wheels over flat ground. Also the engine button's hook order, the
// mobile control modes, axis overrides, the chase camera's framing and the walking farmer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/camera_framing.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/character_motor.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_input.h"

using namespace furrow;

namespace {

// One tick of simulated time. Run counts in these, so half a second is 25 ticks.
constexpr float kStep = 0.02f;

// Base fixture with a world that has physics, input and flat ground, but no vehicle: tests build
// their own with MakeVehicle. The dashboard and control fixtures below call this SetUp first and
// then add their interface and one vehicle on top.
class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddSystem<PhysicsWorld>();
    input = &world.AddSystem<InputSystem>();
    world.CreateObject("Ground")->AddComponent<GroundCollider>();
  }

  // A 1.5 t box on four driven wheels; the front pair steers, the rear pair takes the handbrake.
  VehicleController* MakeVehicle(const VehicleSpec& spec, Vec3 at = {}) {
    GameObject* o = world.CreateObject("Vehicle");
    // Starts with the box's underside 0.5 m above the ground, so a vehicle needs a short run to
    // settle before its wheels or speed mean much.
    o->transform.SetPosition(at + Vec3{0, 0.9f, 0});
    o->AddComponent<Rigidbody>()->mass = 1500.0f;
    o->AddComponent<BoxCollider>()->size = {1.8f, 0.8f, 3.6f};
    auto* v = o->AddComponent<VehicleController>();
    // The spec goes in before any tick has run, so the vehicle never moves with other values.
    v->spec = spec;
    for (float z : {1.3f, -1.3f})
      for (float x : {-0.85f, 0.85f}) v->AddWheel({x, -0.2f, z}, 0.45f, z > 0, true, z < 0);
    return v;
  }

  void Run(float seconds) {
    // Rounding keeps the tick count right when the float division falls just short of a whole
    // number.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }

  World world;
  InputSystem* input = nullptr;
};

// Reads the transform at the moment of the call, so a value stored before a Run stays as the
// starting point to compare with.
Vec3 Position(const VehicleController* v) { return v->gameObject()->transform.position(); }
Vec3 Heading(const VehicleController* v) { return v->gameObject()->transform.forward(); }

// ---- driving -------------------------------------------------------------------------------------

TEST_F(VehicleTest, ThrottleDrivesOnlyWithTheEngineOn) {
  // Two equal vehicles 10 m apart get the same pedal for the same time, and only the engine
  // differs between them.
  VehicleController* off = MakeVehicle({}, {-5, 0, 0});
  VehicleController* on = MakeVehicle({}, {5, 0, 0});
  Run(1.0f);  // settle on the suspension
  EXPECT_EQ(on->groundedWheels(), 4);
  on->StartEngine();
  const Vec3 offStart = Position(off), onStart = Position(on);
  // The engine-off vehicle gets full throttle as well; otherwise its standing still would say
  // nothing about the engine.
  for (VehicleController* v : {off, on}) v->SetInput(1.0f, 0.0f, 0.0f, false);
  Run(3.0f);

  EXPECT_FALSE(off->isEngineOn());
  EXPECT_LT(off->speed(), 0.5f);
  EXPECT_LT(Distance(Position(off), offStart), 0.05f) << "a vehicle with its engine off stays put";
  EXPECT_EQ(off->currentGear(), 0);
  EXPECT_EQ(off->rpm(), 0.0f);

  EXPECT_GT(on->speed(), 10.0f);
  EXPECT_GT(Position(on).z - onStart.z, 5.0f) << "forward is +z";
  EXPECT_NEAR(Position(on).x, onStart.x, 0.2f) << "no steering, no drift";
  EXPECT_GT(on->rpm(), 0.0f);
  // rpm is a fraction of the full range, not revolutions: 0 with the engine off and at most 1.
  EXPECT_LE(on->rpm(), 1.0f);
}

TEST_F(VehicleTest, ReachesItsTopSpeedAndTheFasterVehicleIsFaster) {
  VehicleSpec slow, fast;
  slow.topSpeed = 20.0f;
  fast.topSpeed = 40.0f;
  fast.acceleration = 4.0f;
  VehicleController* a = MakeVehicle(slow, {-5, 0, 0});
  VehicleController* b = MakeVehicle(fast, {5, 0, 0});
  Run(0.5f);
  for (VehicleController* v : {a, b}) {
    v->StartEngine();
    v->SetInput(1.0f, 0.0f, 0.0f, false);
  }
  Run(25.0f);
  // Within a tenth of the set speed: 18 to 22 for the slow one and 36 to 44 for the fast one.
  EXPECT_NEAR(a->speed(), slow.topSpeed, 0.1f * slow.topSpeed);
  EXPECT_NEAR(b->speed(), fast.topSpeed, 0.1f * fast.topSpeed);
  // Follows from the bands above even at their worst ends, as 36 / 22 is about 1.6.
  EXPECT_GT(b->speed(), a->speed() * 1.5f);
  EXPECT_GT(Position(b).z, Position(a).z);
  // The gearbox has gone up through its gears.
  EXPECT_EQ(a->currentGear(), slow.gears);
  EXPECT_GT(a->rpm(), 0.8f);
}

TEST_F(VehicleTest, BackPedalBrakesThenReverses) {
  VehicleSpec spec;
  spec.reverseSpeed = 8.0f;
  VehicleController* v = MakeVehicle(spec);
  Run(0.5f);
  v->StartEngine();
  v->SetInput(1.0f, 0.0f, 0.0f, false);
  Run(3.0f);
  // There has to be real forward speed here, or the next half second could not show braking apart
  // from reversing.
  ASSERT_GT(v->forwardSpeed(), 10.0f);
  EXPECT_GE(v->currentGear(), 1);

  v->SetInput(0.0f, 1.0f, 0.0f, false);
  // Short enough that the vehicle still rolls forward. The same pedal, held on for the six seconds
  // below, then takes it into reverse.
  Run(0.5f);
  EXPECT_FALSE(v->isReversing()) << "still rolling forward: the back pedal brakes";
  EXPECT_GT(v->forwardSpeed(), 0.0f);
  const float zBefore = Position(v).z;
  Run(6.0f);
  EXPECT_TRUE(v->isReversing());
  EXPECT_EQ(v->currentGear(), -1);
  // With reverseSpeed 8 the two checks allow from -6.4 to -8.8. Forward speed is signed, so going
  // backwards is negative.
  EXPECT_LT(v->forwardSpeed(), -0.8f * spec.reverseSpeed);
  EXPECT_GT(v->forwardSpeed(), -1.1f * spec.reverseSpeed);
  EXPECT_LT(Position(v).z, zBefore);

  // The forward pedal stops the reversing vehicle, then drives forward again.
  v->SetInput(1.0f, 0.0f, 0.0f, false);
  Run(4.0f);
  EXPECT_FALSE(v->isReversing());
  EXPECT_GT(v->forwardSpeed(), 2.0f);
}

TEST_F(VehicleTest, SteeringTurnsTheVehicle) {
  struct Case {
    float steer;
    float side;  // sign of the heading's x afterwards
  };
  for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
    SCOPED_TRACE(c.steer);
    // Each vehicle starts 20 m out on the side it turns towards, so it steers away from the
    // middle.
    VehicleController* v = MakeVehicle({}, {c.side * 20.0f, 0, 0});
    Run(0.5f);
    v->StartEngine();
    v->SetInput(0.6f, 0.0f, c.steer, false);
    Run(2.5f);
    // Multiplying by the side folds both turns into one check. An x of 0.5 in the heading means a
    // turn of at least 30 degrees from straight ahead.
    EXPECT_GT(Heading(v).x * c.side, 0.5f) << "positive steering turns right (towards +x)";
    EXPECT_NEAR(Heading(v).y, 0.0f, 0.1f) << "stays upright";
    EXPECT_GT(v->steerAngle() * c.steer, 0.0f);
    // Removes the vehicle so that the next case runs with the world to itself.
    world.DestroyImmediate(v->gameObject());
  }
}

TEST_F(VehicleTest, FrozenVehicleStaysPutAndDrivesOnWhenReleased) {
  VehicleController* v = MakeVehicle({});
  Run(0.5f);
  v->StartEngine();
  // Throttle and steering together, so the freeze catches a body that is both moving and turning.
  v->SetInput(1.0f, 0.0f, 0.5f, false);
  Run(2.0f);
  Rigidbody* body = v->rigidbody();
  ASSERT_NE(body, nullptr);
  body->SetKinematic(true);
  // The pose is taken a few ticks into the freeze and compared exactly afterwards; not even a tiny
  // drift is allowed.
  Run(0.1f);
  const Vec3 frozenAt = Position(v);
  const Quat frozenRot = v->gameObject()->transform.rotation();
  Run(2.0f);  // pedals still down
  EXPECT_EQ(Position(v), frozenAt);
  EXPECT_EQ(v->gameObject()->transform.rotation(), frozenRot);
  EXPECT_EQ(v->speed(), 0.0f);
  EXPECT_EQ(body->velocity(), Vec3{}) << "nothing pushes a frozen body";
  EXPECT_EQ(body->angularVelocity(), Vec3{});

  // The pedals are not set again. The vehicle has to drive on with the input it kept through the
  // freeze.
  body->SetKinematic(false);
  Run(2.0f);
  EXPECT_GT(Distance(Position(v), frozenAt), 1.0f);
  EXPECT_TRUE(std::isfinite(Position(v).y));
  EXPECT_EQ(v->groundedWheels(), 4);
}

// ---- the dashboard's engine button ---------------------------------------------------------------

class VehicleDashboardTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    GameObject* dash = world.CreateObject("Dashboard");
    // The button's object is named after the engine operation, hangs under the dashboard's object
    // and is in place before the dashboard component is added.
    engineButton = world.CreateObject(VehicleDashboard::kEngineStartOperation, dash)->AddComponent<Button>();
    dashboard = dash->AddComponent<VehicleDashboard>();
    vehicle = MakeVehicle({});
    hooks = world.CreateObject("Hooks");
    // Builds a hook that logs its label and whether the engine was on at that moment, for example
    // "before off". The log thus shows both the order of the hooks and on which side of the switch
    // each one ran.
    auto state = [this](const char* what) {
      return [this, what](VehicleController& v) { log.push_back(std::string(what) + (v.isEngineOn() ? " on" : " off")); };
    };
    // Each hook is registered with `hooks` as its owner. Destroying that one object is enough to
    // silence all four.
    dashboard->beforeEngineToggle.Add(hooks, state("before"));
    dashboard->afterEngineToggle.Add(hooks, state("after"));
    vehicle->engineStarting.Add(hooks, state("starting"));
    vehicle->engineStopped.Add(hooks, state("stopped"));
  }

  VehicleDashboard* dashboard = nullptr;
  Button* engineButton = nullptr;
  VehicleController* vehicle = nullptr;
  GameObject* hooks = nullptr;
  std::vector<std::string> log;
};

TEST_F(VehicleDashboardTest, PressRunsBeforeHooksThenTheToggleThenAfterHooks) {
  VehicleControlSettings::Of(world).SetActiveVehicle(vehicle);
  EXPECT_EQ(VehicleDashboard::instance.Get(), dashboard);
  EXPECT_EQ(Button::Find(world, VehicleDashboard::kEngineStartOperation), engineButton);
  ASSERT_TRUE(engineButton->HasOperation(VehicleDashboard::kEngineStartOperation));

  ASSERT_TRUE(engineButton->Click());
  // The starting hook still reads the engine as off, so it runs before the switch; the after hook
  // already reads it as on.
  EXPECT_EQ(log, (std::vector<std::string>{"before off", "starting off", "after on"}));
  EXPECT_TRUE(vehicle->isEngineOn());

  log.clear();
  engineButton->Click();
  // Stopping is not the mirror image of starting: the stopped hook runs once the engine is already
  // off.
  EXPECT_EQ(log, (std::vector<std::string>{"before on", "stopped off", "after off"}));
  EXPECT_FALSE(vehicle->isEngineOn());
}

TEST_F(VehicleDashboardTest, PressDoesNothingWithoutAnActivePlayerVehicle) {
  // No vehicle has been made active yet, so the click has nothing to toggle and must not run the
  // hooks either.
  engineButton->Click();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(vehicle->isEngineOn());

  VehicleControlSettings::Of(world).SetActiveVehicle(vehicle);
  // The settings still had this vehicle as the active one. The click has to notice that it is gone
  // and not reach into a destroyed object.
  world.DestroyImmediate(vehicle->gameObject());
  engineButton->Click();
  EXPECT_TRUE(log.empty()) << "the active vehicle is gone";
}

TEST_F(VehicleDashboardTest, HooksOfADestroyedOwnerStayQuietAndTheDashboardReadsNoKey) {
  VehicleControlSettings::Of(world).SetActiveVehicle(vehicle);
  world.DestroyImmediate(hooks);
  // The E key reaches the engine button through the program's bindings only (a second reader
  // here toggled the engine twice in one frame).
  input->KeyDown(Key::E);
  // The key is handled during a tick, so one has to pass before the engine can be checked.
  world.Tick(kStep);
  EXPECT_FALSE(vehicle->isEngineOn());
  // A real press still toggles the engine; only the hooks of the destroyed owner are left out.
  ASSERT_TRUE(engineButton->Click());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(vehicle->isEngineOn());
  // The entry of the destroyed owner is no longer counted after the click, so dead hooks do not
  // pile up.
  EXPECT_EQ(dashboard->beforeEngineToggle.size(), 0u);
}

// ---- control modes and input -----------------------------------------------------------------------

class VehicleControlsTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    GameObject* canvas = world.CreateObject("Vehicle_Canvas");
    canvas->AddComponent<Canvas>();
    // Makes a 200 by 200 child anchored at the middle of the canvas. Positions are offsets from
    // there, which is why the wheel at {0, 0} sits in the centre.
    auto add = [&](const char* name, Vec2 pos) {
      GameObject* o = world.CreateObject(name, canvas);
      o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, {200, 200});
      return o;
    };
    left = add(VehicleInput::kSteerLeft, {-400, 0})->AddComponent<Button>();
    right = add(VehicleInput::kSteerRight, {-200, 0})->AddComponent<Button>();
    accel = add(VehicleInput::kAccel, {400, 0})->AddComponent<Button>();
    wheel = add("SteeringWheel", {0, 0})->AddComponent<SteeringWheel>();
    // Added after its buttons and the wheel, which are named by the constants it declares, so they
    // all exist by then.
    controls = canvas->AddComponent<VehicleInput>();
    vehicle = MakeVehicle({});
    VehicleControlSettings::Of(world).SetActiveVehicle(vehicle);
  }

  Button *left = nullptr, *right = nullptr, *accel = nullptr;
  SteeringWheel* wheel = nullptr;
  VehicleInput* controls = nullptr;
  VehicleController* vehicle = nullptr;
};

TEST_F(VehicleControlsTest, EachModeSteersWithItsOwnControls) {
  using Mode = VehicleControlSettings::Mode;
  // A change of mode shows on the controls only after a tick, here and after each switch below.
  world.Tick(kStep);
  EXPECT_TRUE(right->gameObject()->activeSelf());
  EXPECT_FALSE(wheel->gameObject()->activeSelf()) << "buttons mode hides the wheel";

  ASSERT_TRUE(right->PointerDown());
  ASSERT_TRUE(accel->PointerDown());
  // Half a second leaves time for the steering to reach its full value, and as long again to
  // return to zero after the release.
  Run(0.5f);
  EXPECT_FLOAT_EQ(controls->steering(), 1.0f);
  EXPECT_FLOAT_EQ(controls->throttle(), 1.0f);
  EXPECT_FLOAT_EQ(vehicle->steering, 1.0f);
  right->PointerUp();
  Run(0.5f);
  EXPECT_FLOAT_EQ(controls->steering(), 0.0f);

  // Steering wheel: the arrows go, the wheel comes; a held arrow lets go.
  right->PointerDown();
  VehicleControlSettings::Of(world).mode = Mode::SteeringWheel;
  world.Tick(kStep);
  EXPECT_FALSE(right->gameObject()->activeSelf());
  EXPECT_FALSE(left->gameObject()->activeSelf());
  EXPECT_TRUE(wheel->gameObject()->activeSelf());
  const Vec2 c = wheel->center();
  // Half of a 1280-wide screen, as the wheel sits at the middle of the canvas.
  EXPECT_NEAR(c.x, 640.0f, 0.01f);
  wheel->BeginDrag(c + Vec2{100, 0});
  // The drag goes from the right of the hub to below it, since y grows downwards on screen. The 90
  // degrees turned read as half steering.
  wheel->Drag(c + Vec2{0, 100});  // a quarter turn clockwise on screen
  world.Tick(kStep);
  EXPECT_NEAR(wheel->angle(), 90.0f, 0.01f);
  EXPECT_NEAR(controls->steering(), 0.5f, 1e-4f);
  EXPECT_NEAR(vehicle->steering, 0.5f, 1e-4f);
  wheel->EndDrag();
  Run(0.5f);
  EXPECT_EQ(wheel->angle(), 0.0f) << "the wheel springs back";
  EXPECT_EQ(controls->steering(), 0.0f);

  // Tilt: the controller's motion sensor steers, beyond its dead zone; neither arrows nor wheel
  // are shown.
  VehicleControlSettings::Of(world).mode = Mode::Tilt;
  input->SetPadConnected(true, /*hasTilt=*/true);
  input->SetPadAxis(PadAxis::Tilt, -0.3f);
  Run(0.1f);
  EXPECT_FALSE(wheel->gameObject()->activeSelf());
  EXPECT_FALSE(right->gameObject()->activeSelf());
  // Past the dead zone the tilt is rescaled so that steering starts from zero at its edge and
  // reaches one at full lock. With a dead zone of 0.1 and full lock at 0.5, for instance, a tilt
  // of -0.3 would give -0.2 / 0.4 = -0.5.
  const float expected = -(0.3f - controls->tiltDeadZone) / (controls->tiltFullLock - controls->tiltDeadZone);
  EXPECT_NEAR(controls->steering(), expected, 1e-4f);

  VehicleControlSettings::Of(world).mode = Mode::Buttons;
  world.Tick(kStep);
  EXPECT_TRUE(right->gameObject()->activeSelf());
}

TEST_F(VehicleControlsTest, AxisOverridesDriveTheActiveVehicle) {
  Run(0.5f);
  vehicle->StartEngine();
  const Vec3 start = Position(vehicle);
  // This goes the whole way from the input system through VehicleInput to the active vehicle; the
  // test never calls SetInput itself.
  ASSERT_TRUE(input->SetAxisOverride("Vertical", 1.0f));
  ASSERT_TRUE(input->SetAxisOverride("Horizontal", 1.0f));
  Run(2.0f);
  EXPECT_GT(Distance(Position(vehicle), start), 5.0f);
  EXPECT_GT(Heading(vehicle).x, 0.5f) << "Horizontal steers right";
  EXPECT_GT(Position(vehicle).x, start.x + 1.0f);

  // Backwards: the back pedal from the axis stops the vehicle and reverses it.
  input->SetAxisOverride("Vertical", -1.0f);
  input->ClearAxisOverride("Horizontal");
  // Long enough for the vehicle to brake from its forward run and then gather speed backwards.
  Run(8.0f);
  EXPECT_TRUE(vehicle->isReversing());
  EXPECT_LT(vehicle->forwardSpeed(), -1.0f);

  // Leaving the driving controls lets go of the pedals.
  controls->SetEnabled(false);
  EXPECT_EQ(vehicle->brake, 0.0f);
  EXPECT_EQ(vehicle->throttle, 0.0f);
}

// ---- chase camera ----------------------------------------------------------------------------------

class Framing : public Behaviour, public CameraFraming {
 public:
  // Returns the field as it stands now, so a test can change it at any time. If the camera keeps
  // an older distance, that is the camera's doing.
  float ChaseDistance() const override { return distance; }
  float ChaseHeight() const override { return height; }
  float distance = 14.0f, height = 3.0f;
};

TEST_F(VehicleTest, ChaseCameraTakesTheFramingWhenGivenItsTarget) {
  VehicleController* v = MakeVehicle({});
  Framing* framing = v->gameObject()->AddComponent<Framing>();
  ChaseCamera* cam = world.CreateObject("Vehicle_Camera")->AddComponent<ChaseCamera>();
  EXPECT_EQ(ChaseCamera::instance.Get(), cam);
  Run(0.5f);

  // No tick runs between this call and the checks on the eye, so taking a target also moves the
  // camera into place at once, 14 m behind and 3 m above.
  cam->SetTarget(v->gameObject());
  EXPECT_EQ(VehicleControlSettings::Of(world).activeVehicle(), v) << "the followed vehicle is the one driven";
  EXPECT_FLOAT_EQ(cam->distance, 14.0f);
  EXPECT_FLOAT_EQ(cam->height, 3.0f);
  const Vec3 p = Position(v);
  const Vec3 eye = cam->transform().position();
  EXPECT_NEAR(eye.z, p.z - 14.0f, 0.05f);
  EXPECT_NEAR(eye.y, p.y + 3.0f, 0.05f);
  EXPECT_GT(cam->transform().forward().z, 0.9f) << "looks towards the vehicle";

  // A new framing shows only at the next retargeting.
  framing->distance = 10.0f;
  Run(0.5f);
  EXPECT_FLOAT_EQ(cam->distance, 14.0f);
  cam->SetTarget(v->gameObject());
  EXPECT_FLOAT_EQ(cam->distance, 10.0f);
  Run(3.0f);
  // Measured from a point 3 m above the vehicle, level with the eye, so the whole distance is the
  // horizontal 10 m. The setting changed at once, while the camera itself needed time to move in.
  EXPECT_NEAR(Distance(cam->transform().position(), Position(v) + Vec3{0, 3, 0}), 10.0f, 0.1f)
      << "eases in behind the vehicle at the new distance";
}

TEST_F(VehicleTest, ChaseCameraFollowsBehindATurningVehicle) {
  VehicleController* v = MakeVehicle({});
  ChaseCamera* cam = world.CreateObject("Vehicle_Camera")->AddComponent<ChaseCamera>();
  cam->SetTarget(v->gameObject(), 8.0f, 2.0f);
  Run(0.5f);
  v->StartEngine();
  v->SetInput(0.5f, 0.0f, 1.0f, false);
  Run(6.0f);
  v->SetInput(0.0f, 1.0f, 0.0f, false);  // stop and let the camera settle
  Run(4.0f);
  // The spot 8 m straight behind the way the vehicle faces now, not the way it faced at the start.
  const Vec3 behind = Position(v) - Heading(v) * 8.0f;
  // Heights are set to zero on both sides, so only the place seen from above counts.
  EXPECT_LT(Distance(Vec3{cam->transform().position().x, 0, cam->transform().position().z}, Vec3{behind.x, 0, behind.z}),
            1.0f);
}

// ---- the walking farmer ----------------------------------------------------------------------------

TEST_F(VehicleTest, CharacterWalksTowardsTheInputAndKeepsToTheGround) {
  struct Case {
    const char* name;
    bool body;  // a dynamic capsule body, else the kinematic path (no body)
  };
  for (const Case c : {Case{"capsule body", true}, Case{"kinematic", false}}) {
    SCOPED_TRACE(c.name);
    GameObject* o = world.CreateObject("Farmer");
    o->tag = "FarmerCollider";
    // Starts above the ground, so the farmer has to come down to it before the height check can
    // hold.
    o->transform.SetPosition({0, 1.5f, 0});
    if (c.body) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->mass = 70.0f;
      // Keeps the capsule from tipping over, as a tall round-ended body would when pushed along.
      rb->freezeRotation = true;
      o->AddComponent<CapsuleCollider>()->height = 1.8f;
    }
    auto* motor = o->AddComponent<CharacterMotor>();
    input->SetAxisOverride("Horizontal", 1.0f);
    Run(2.0f);
    const Vec3 p = o->transform.position();
    // Two seconds at walking speed is the ideal distance. The lower bound allows for time lost at
    // the start, the upper one catches a farmer who walks too fast.
    EXPECT_GT(p.x, 0.7f * 2.0f * motor->walkSpeed);
    EXPECT_LT(p.x, 1.05f * 2.0f * motor->walkSpeed);
    EXPECT_NEAR(p.z, 0.0f, 0.1f);
    // The capsule's origin is at its middle, half of 1.8 m above the ground; without a body the
    // origin is at the feet.
    EXPECT_NEAR(p.y, c.body ? 0.9f : 0.0f, 0.05f) << "feet on the ground";
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_GT(o->transform.forward().x, 0.99f) << "turned to face the way it walks";

    // Forward on the stick relative to a camera that looks along -x walks along -x.
    input->ClearAxisOverride("Horizontal");
    GameObject* cam = world.CreateObject("FarmerCamera");
    cam->transform.SetRotation(Quat::LookRotation({-1, 0, 0}));
    motor->viewCamera = cam;
    motor->moveInput = {0, 1};
    const float x0 = p.x;
    Run(1.0f);
    // Half a second's worth of walking out of one second, which leaves room for turning round from
    // the walk the other way.
    EXPECT_LT(o->transform.position().x, x0 - 0.5f * motor->walkSpeed);
    // Both cases start at the same spot, so the first farmer has to be gone before the second
    // appears.
    world.DestroyImmediate(o);
    world.DestroyImmediate(cam);
  }
}

}  // namespace
