/*
 * Runs three camera components in a small simulated world and checks their angles, distances and
 * positions after a set number of ticks. A common fixture supplies the world, input and physics;
 * derived fixtures build one kind of camera each. Tests set pointer axes and buttons, tick the
 * world so the component reacts, then read its state. Axis values stay in force until cleared, so
 * loops over several cases release input and destroy their camera before the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/camera_handle.h"
#include "camera/camera_rotate.h"
#include "camera/drag_mouse_orbit_automated.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"

namespace furrow::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A world with input and physics; pointer axes are set directly, as a drag or scroll would.
class OrbitCameraTest : public ::testing::Test {
 protected:

  // Each tick advances the clock by dt, so 60 default frames make one second.
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  /// One frame per fixed step, so edges of the pointer buttons reach FixedUpdate.
  void Steps(int n) { Frames(n, world.time().fixedDeltaTime); }
  void Axis(const char* name, float value) { input.SetAxisOverride(name, value); }
  void ReleaseAxes() {
    // Clears every known axis, so callers needn't remember which ones they set.
    for (std::string_view name : InputSystem::kAxisNames) input.ClearAxisOverride(name);
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    // A destroyed object may still be in the list, so it is skipped rather than counted.
    for (const auto& o : world.objects()) n += (!o->IsDestroyed() && o->name == name) ? 1 : 0;
    return n;
  }

  // Must stay declared ahead of the two references below: members are initialised in order, and
  // both systems are created inside this world.
  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
};

/// Pitch of a rotation as a signed angle.
float SignedPitch(const Quat& q) {
  // Maps the upper half of the circle to negative angles, so 350 becomes -10 and can be compared
  // with limits on both sides of zero.
  const float x = q.EulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

// ---- ClampAngle ----------------------------------------------------------------------------------

struct ClampCase {
  float angle, min, max, expected;
};

TEST(CameraClampAngle, WrapsOnceThenClampsInBothCameras) {
  const ClampCase cases[] = {
      {-400, -80, 80, -40},  // below -360: +360 once
      {370, -80, 80, 10},    // above 360: -360 once
      {-730, -80, 80, -80},  // +360 only once: -370 clamps to the bottom
      {725, -80, 80, 80},    // -360 only once: 365 clamps to the top
      {-360, -80, 80, -80},  // exactly -360 is not wrapped
      {45, 1, 20, 20},
      {0.5f, 1, 20, 1},
  };
  // Each camera has its own ClampAngle, and the same table holds both to the same results.
  for (const ClampCase& c : cases) {
    EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, c.min, c.max), c.expected) << "angle " << c.angle;
    EXPECT_FLOAT_EQ(DragMouseOrbitAutomated::ClampAngle(c.angle, c.min, c.max), c.expected) << "angle " << c.angle;
  }
}

// ---- CameraRotate ----------------------------------------------------------------------------------

class CameraRotateTest : public OrbitCameraTest {
 protected:
  CameraRotate* Camera(const Vec3& position, const Vec3& euler = {}) {
    GameObject* o = world.CreateObject("OrbitCamera");
    // The pose is set before the component is added because the start angles are taken from it;
    // StartAnglesAreUnsigned reads them without running a frame.
    o->transform.SetPosition(position);
    o->transform.SetEulerAngles(euler);
    return o->AddComponent<CameraRotate>();
  }
};

TEST_F(CameraRotateTest, WithoutATargetMakesOneCamTargetAheadAndOrbitsIt) {
  CameraRotate* cam = Camera({1, 2, 3});
  Frames(1);
  ASSERT_EQ(CountNamed("Cam Target"), 1);
  GameObject* target = cam->targetObject.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name, "Cam Target");
  // An unrotated camera faces +z, so a target five units ahead of (1, 2, 3) is at (1, 2, 8).
  EXPECT_NEAR(Distance(target->transform.position(), Vec3(1, 2, 8)), 0.0f, 1e-4f);

  Frames(120);  // idle circling sets in after about 50 frames
  const Transform& t = cam->transform();
  EXPECT_NEAR(Distance(t.position(), target->transform.position()), 5.0f, 1e-3f);
  EXPECT_GT(cam->IdleSmooth(), 0.0f);
  const Vec3 toTarget = (target->transform.position() - t.position()).Normalized();
  // A dot product of 0.999 between unit vectors allows about 2.6 degrees of error.
  EXPECT_GT(Dot(toTarget, t.forward()), 0.999f) << "the camera looks at what it orbits";

  cam->gameObject()->SetActive(false);
  cam->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(CountNamed("Cam Target"), 1) << "re-enabling keeps the target it has";
  EXPECT_EQ(cam->targetObject.Get(), target);
}

TEST_F(CameraRotateTest, StartAnglesAreUnsigned) {
  struct Case {
    Vec3 euler;
    float xDeg, yDeg;
  };
  const Case cases[] = {
      {{0, -30, 0}, 30, 0},
      {{0, 30, 0}, 30, 0},
      {{-20, 0, 0}, 0, 20},
      {{20, 0, 0}, 0, 20},
  };
  // The angles are magnitudes: a yaw of -30 and one of 30 both start at 30, so the sign of the
  // initial rotation is not kept in XDeg or YDeg.
  for (const Case& c : cases) {
    CameraRotate* cam = Camera({0, 0, 0}, c.euler);
    EXPECT_NEAR(cam->XDeg(), c.xDeg, 1e-3f) << "yaw " << c.euler.y;
    EXPECT_NEAR(cam->YDeg(), c.yDeg, 1e-3f) << "pitch " << c.euler.x;
  }
}

TEST_F(CameraRotateTest, ZoomStaysWithinItsRangeFromScrollAndFromTheModifierDrag) {
  struct Case {
    const char* how;
    bool modifierDrag;
    float amount;  // scroll axis, or "Mouse Y" during the drag
    float bound;
  };
  const Case cases[] = {
      {"scroll in", false, 1.0f, 0.6f},
      {"scroll out", false, -1.0f, 20.0f},
      {"Alt+Control drag in", true, 50.0f, 0.6f},
      {"Alt+Control drag out", true, -50.0f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CameraRotate* cam = Camera({0, 0, 0});
    Frames(1);
    // Taken after the first frame, so that whatever the camera does on starting up is not mistaken
    // for a turn caused by the drag.
    const Quat before = cam->transform().rotation();
    if (c.modifierDrag) {
      input.KeyDown(Key::LeftAlt);
      input.KeyDown(Key::LeftControl);
      input.MouseButton(2, true);
      Axis("Mouse Y", c.amount);
    } else {
      Axis("Mouse ScrollWheel", c.amount);
    }
    // The range is checked on every frame, not just at the end, so a brief overshoot fails too.
    // The current distance gets a little slack for rounding, the desired one none.
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      ASSERT_GE(cam->DesiredDistance(), 0.6f);
      ASSERT_LE(cam->DesiredDistance(), 20.0f);
      ASSERT_GE(cam->CurrentDistance(), 0.6f - 1e-4f);
      ASSERT_LE(cam->CurrentDistance(), 20.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(cam->DesiredDistance(), c.bound);
    EXPECT_NEAR(cam->CurrentDistance(), c.bound, 1e-3f);
    if (c.modifierDrag) {
      EXPECT_EQ(cam->transform().rotation(), before) << "the zoom drag does not turn the camera";
      EXPECT_FLOAT_EQ(cam->IdleSmooth(), 0.0f);
    }
    // Input is let go and one frame run before the camera is destroyed, so the next case starts
    // without held keys or a leftover scroll.
    input.ReleaseAll();
    ReleaseAxes();
    Frames(1);
    world.DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraRotateTest, OrbitDragKeepsPitchWithinItsLimitsAndResetsTheIdleRamp) {
  const std::pair<float, float> cases[] = {{-10.0f, 80.0f}, {10.0f, -80.0f}};  // Mouse Y, pitch
  // The signs are opposite: a negative Mouse Y raises the pitch towards 80, a positive one lowers
  // it towards -80.
  for (auto [mouseY, pitch] : cases) {
    CameraRotate* cam = Camera({0, 0, 0});
    // Long enough for idle circling to begin. Without a ramp above zero here, the later check that
    // the drag resets it would prove nothing.
    Frames(120);
    ASSERT_GT(cam->IdleSmooth(), 0.0f);
    input.MouseButton(0, true);
    Axis("Mouse Y", mouseY);
    Frames(200);
    EXPECT_FLOAT_EQ(cam->YDeg(), pitch);
    EXPECT_FLOAT_EQ(cam->IdleSmooth(), 0.0f);
    // The stored angle must match exactly, while the actual rotation may be half a degree off.
    EXPECT_NEAR(SignedPitch(cam->transform().rotation()), pitch, 0.5f);
    input.ReleaseAll();
    ReleaseAxes();
    Frames(1);
    world.DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraRotateTest, IdleCirclingStartsAfterTheThresholdUnlessSwitchedOff) {
  struct Case {
    float rotateOnOff;
    bool circles;
  };
  // Only the positive value circles; zero and -1 both leave it off.
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}, Case{-1.0f, false}}) {
    CameraRotate* cam = Camera({0, 0, 0});
    cam->rotateOnOff = c.rotateOnOff;
    Frames(45);
    EXPECT_FLOAT_EQ(cam->IdleSmooth(), 0.0f) << "no circling within the first 50 frames";
    Frames(300);
    if (c.circles) {
      EXPECT_GT(cam->IdleSmooth(), 0.0f);
      // The yaw started at 0, so a positive value can only have come from the circling.
      EXPECT_GT(cam->XDeg(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(cam->IdleSmooth(), 0.0f) << "rotateOnOff " << c.rotateOnOff;
      EXPECT_FLOAT_EQ(cam->XDeg(), 0.0f);
    }
    world.DestroyImmediate(cam->gameObject());
  }
}

// ---- DragMouseOrbitAutomated -----------------------------------------------------------------------

class DragOrbitTest : public OrbitCameraTest {
 protected:
  DragMouseOrbitAutomated* Camera() {
    GameObject* target = world.CreateObject("Target");
    GameObject* o = world.CreateObject("OrbitCamera");
    o->transform.SetPosition({0, 0, -7});
    auto* cam = o->AddComponent<DragMouseOrbitAutomated>();
    // The target sits at the origin, 7 units from the camera and inside the 5 to 10 zoom range, so
    // the first step needn't clamp the distance. It must be assigned before the first step, since
    // without a target the camera does nothing.
    cam->target = target;
    return cam;
  }
  /// Presses the primary button for one step, then holds it with the given movement.
  void Drag(float mouseX, float mouseY, int steps) {
    input.MouseButton(0, true);
    Steps(1);
    Axis("Mouse X", mouseX);
    Axis("Mouse Y", mouseY);
    Steps(steps);
    // The movement is cleared before the button goes up, so the step that sees the release adds no
    // further turn.
    ReleaseAxes();
    input.MouseButton(0, false);
    Steps(1);
  }
};

TEST_F(DragOrbitTest, PitchAndDistanceStayInRange) {
  struct Case {
    float mouseY, scroll;
    float pitch, distance;
  };
  const Case cases[] = {
      {-5.0f, 1.0f, 20.0f, 5.0f},   // drag down, scroll in
      {5.0f, -1.0f, 1.0f, 10.0f},   // drag up, scroll out
  };
  for (const Case& c : cases) {
    DragMouseOrbitAutomated* cam = Camera();
    Axis("Mouse ScrollWheel", c.scroll);
    // The press gets a step of its own before any vertical movement, so the drag has begun by the
    // time Mouse Y is set. Scrolling is already active in that step.
    input.MouseButton(0, true);
    Steps(1);
    Axis("Mouse Y", c.mouseY);
    // Both limits are reached in the same run, as the drag and the scroll act together: pitch must
    // stay in 1..20 and distance in 5..10 after each step.
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      ASSERT_GE(cam->RotationXAxis(), 1.0f);
      ASSERT_LE(cam->RotationXAxis(), 20.0f);
      ASSERT_GE(cam->distance, 5.0f);
      ASSERT_LE(cam->distance, 10.0f);
    }
    EXPECT_FLOAT_EQ(cam->RotationXAxis(), c.pitch);
    EXPECT_FLOAT_EQ(cam->distance, c.distance);
    const Transform& t = cam->transform();
    EXPECT_NEAR(SignedPitch(t.rotation()), c.pitch, 0.01f);
    // Nothing stands between target and camera here, so the real separation equals the stored
    // distance.
    EXPECT_NEAR(Distance(t.position(), cam->target->transform.position()), c.distance, 1e-3f);
    ReleaseAxes();
    input.ReleaseAll();
    Steps(1);
    // The target goes first because its handle is read through the camera, which must still exist
    // at that point.
    world.DestroyImmediate(cam->target.Get());
    world.DestroyImmediate(cam->gameObject());
  }
}

TEST_F(DragOrbitTest, ABlockedViewShrinksTheStoredDistanceUntilTheNextClamp) {
  GameObject* wall = world.CreateObject("Wall");
  wall->layer = 8;
  wall->transform.SetPosition({0, 0, -3});
  // A thickness of 0.2 around z = -3 puts the near face at -2.9, and the 20 by 20 extent keeps the
  // line of sight from passing beside it.
  wall->AddComponent<BoxCollider>()->size = {20, 20, 0.2f};
  DragMouseOrbitAutomated* cam = Camera();
  // Circling is off so that the view line stays square to the wall.
  cam->isAuomated = false;
  cam->Layermask = LayerMask::Of(8);
  Steps(1);
  // The line from the target (origin) to the camera at z = -7 meets the wall's face at 2.9 m.
  EXPECT_NEAR(cam->distance, 7.0f - 2.9f, 0.02f);
  EXPECT_NEAR(Distance(cam->transform().position(), Vec3{}), 7.0f - 2.9f, 0.02f);
  // With no layers in the mask the wall no longer blocks the view. The stored 4.1 is below the
  // minimum of 5, so the next step's clamp raises it to exactly 5 and not back to the original 7.
  cam->Layermask = LayerMask::kNothing;
  Steps(1);
  EXPECT_FLOAT_EQ(cam->distance, 5.0f) << "the zoom clamp brings it back to distanceMin";
}

TEST_F(DragOrbitTest, CirclingSettlesInTheDirectionOfTheLastDrag) {
  struct Case {
    const char* how;
    float mouseX;
    float yawPerStep;
  };
  const Case cases[] = {
      {"no drag", 0.0f, 0.07f},
      {"drag right", 1.0f, 0.07f},
      {"drag left", -1.0f, -0.07f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    DragMouseOrbitAutomated* cam = Camera();
    Steps(1);
    if (c.mouseX != 0.0f) Drag(c.mouseX, 0.0f, 5);
    EXPECT_FALSE(cam->Dragging());
    // Gives the speed left over from the drag time to die away, so the single step measured next
    // holds only the steady circling.
    Steps(200);
    const float before = cam->RotationYAxis();
    Steps(1);
    // The sign of the last drag decides the direction: after a drag to the left each step turns by
    // -0.07, and with no drag at all it turns by +0.07.
    EXPECT_NEAR(cam->RotationYAxis() - before, c.yawPerStep, 1e-4f);
    world.DestroyImmediate(cam->target.Get());
    world.DestroyImmediate(cam->gameObject());
  }
}

TEST_F(DragOrbitTest, ADragBegunOnASelectedControlDoesNotTurnTheCamera) {
  GameObject* ui = world.CreateObject("EventSystem");
  auto* events = ui->AddComponent<EventSystem>();
  GameObject* control = world.CreateObject("SomeButton");
  events->SetSelected(control);
  DragMouseOrbitAutomated* cam = Camera();
  // Automatic circling would change the yaw by itself and hide whether the drag had any effect.
  cam->isAuomated = false;
  Steps(1);
  const float yaw = cam->RotationYAxis();
  Drag(3.0f, 0.0f, 10);
  EXPECT_FALSE(cam->Dragging());
  EXPECT_FLOAT_EQ(cam->RotationYAxis(), yaw);

  // With nothing selected the same press does start a drag. The control is then selected again
  // before the button goes up, which shows that the selection is consulted on release as well as
  // on press.
  events->SetSelected(nullptr);
  input.MouseButton(0, true);
  Steps(1);
  EXPECT_TRUE(cam->Dragging());
  events->SetSelected(control);
  input.MouseButton(0, false);
  Steps(1);
  EXPECT_TRUE(cam->Dragging()) << "a release over a selected control does not end the drag";
}

TEST_F(DragOrbitTest, NothingHappensWithoutATarget) {
  DragMouseOrbitAutomated* cam = Camera();
  // Circling is left switched on, so an unchanged yaw and position show that the update does
  // nothing at all without a target, not merely that no drag took place.
  world.DestroyImmediate(cam->target.Get());
  const Vec3 start = cam->transform().position();
  Steps(20);
  EXPECT_EQ(cam->transform().position(), start);
  EXPECT_FLOAT_EQ(cam->RotationYAxis(), 0.0f);
}

// ---- CameraHandle -----------------------------------------------------------------------------------

class CameraHandleTest : public OrbitCameraTest {
 protected:
  void SetUp() override {
    OrbitCameraTest::SetUp();
    tracked = world.CreateObject("Tractor");
    GameObject* rig = world.CreateObject("CameraRig");
    pivot = world.CreateObject("CameraRotation", rig);
    handle = rig->AddComponent<CameraHandle>();
    // Both references are set before any frame runs. The pivot is a child of the rig, so its local
    // rotation holds only the user's turn, apart from the heading the rig takes from the tracked
    // object.
    handle->Tracked = tracked;
    handle->CameraRotation = pivot;
  }
  /// Turns the pivot with one frame of pointer movement.
  void DragFrame(float mx, float my) {
    // No button is pressed: pointer movement alone turns the pivot, one degree per unit, and
    // clearing the axes makes the following frames idle.
    Axis("Mouse X", mx);
    Axis("Mouse Y", my);
    Frames(1);
    ReleaseAxes();
  }
  /// Runs idle frames until the game clock reaches `t`.
  void IdleUntil(double t) {
    while (world.time().time + 1e-6 < t) Frames(1);
  }
  // One unsigned angle for yaw and pitch together, so it is zero only at neutral. A yaw of 40 with
  // a pitch of 20 gives about 44.5 degrees, not 60.
  float PivotAngle() const { return Angle(pivot->transform.localRotation(), Quat::Identity()); }

  GameObject* tracked = nullptr;
  GameObject* pivot = nullptr;
  CameraHandle* handle = nullptr;
};

TEST_F(CameraHandleTest, RigSnapsToTheTrackedPositionAndHeadingOnly) {
  tracked->transform.SetPosition({3, 1, 4});
  tracked->transform.SetEulerAngles({30, 90, 10});
  Frames(2);
  const Transform& rig = handle->transform();
  EXPECT_NEAR(Distance(rig.position(), {3, 1, 4}), 0.0f, 1e-4f);
  // Of the tracked angles (30, 90, 10) only the yaw of 90 is taken over; the rig stays level when
  // the tractor pitches or rolls.
  EXPECT_NEAR(Angle(rig.rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.05f);
}

TEST_F(CameraHandleTest, PivotPitchStaysWithinItsRange) {
  const std::pair<float, float> cases[] = {{-500.0f, 70.0f}, {500.0f, -10.0f}, {-30.0f, 30.0f}};  // my, pitch
  for (auto [my, pitch] : cases) {
    // Each case starts from level, so the expected pitch is simply the negated movement held to
    // -10..70: -30 gives 30, and 500 stops at -10.
    pivot->transform.SetLocalRotation(Quat::Identity());
    DragFrame(0.0f, my);
    EXPECT_NEAR(SignedPitch(pivot->transform.localRotation()), pitch, 1e-3f) << "Mouse Y " << my;
  }
  // The first drag reaches the limit and the second starts from it, so the clamp must also hold
  // when the pitch is read back at 70.
  DragFrame(0.0f, -500.0f);
  DragFrame(0.0f, -500.0f);
  EXPECT_NEAR(SignedPitch(pivot->transform.localRotation()), 70.0f, 1e-3f) << "a second drag beyond the top";
}

TEST_F(CameraHandleTest, SwingsBackOverOneSecondThreeSecondsAfterTheLastDrag) {
  Frames(1);
  DragFrame(40.0f, -20.0f);  // yaw 40, pitch 20
  // The delay is counted from the frame that saw the drag, so every later time is relative to this
  // clock value.
  const double dragTime = world.time().time;
  const float turned = PivotAngle();
  ASSERT_GT(turned, 30.0f);

  IdleUntil(dragTime + 2.95);
  EXPECT_NEAR(PivotAngle(), turned, 1e-3f) << "held for the delay";
  IdleUntil(dragTime + 3.5);
  const float halfway = PivotAngle();
  // The angle falls linearly: half a second into the swing about half of 44.5 is left. The actual
  // clock is used because IdleUntil can stop up to a frame late, and one frame of the swing is
  // worth about 0.74 degrees.
  EXPECT_NEAR(halfway, turned * static_cast<float>(1.0 - (world.time().time - dragTime - 3.0)), 0.5f);
  IdleUntil(dragTime + 4.05);
  EXPECT_NEAR(PivotAngle(), 0.0f, 0.05f) << "neutral one second into the swing";
}

TEST_F(CameraHandleTest, ADragDuringTheSwingStopsItAtOnce) {
  Frames(1);
  DragFrame(40.0f, -20.0f);
  const double dragTime = world.time().time;
  IdleUntil(dragTime + 3.5);
  const Quat midSwing = pivot->transform.localRotation();
  // Even a hundredth of a unit counts as a drag and restarts the delay.
  DragFrame(0.01f, 0.0f);
  const Quat stopped = pivot->transform.localRotation();
  // The new drag takes pitch and yaw from where the swing had got to (and drops any roll).
  const Vec3 from = midSwing.EulerAngles(), now = stopped.EulerAngles();
  EXPECT_NEAR(now.x, from.x, 1e-3f);
  EXPECT_NEAR(now.y, from.y + 0.01f, 1e-3f);
  EXPECT_GT(Angle(stopped, Quat::Identity()), 10.0f) << "stopped halfway, not back at neutral";
  // One second of idling is well within the new three second delay, so any movement here could
  // only be the old swing carrying on.
  Frames(60);
  EXPECT_LT(Angle(pivot->transform.localRotation(), stopped), 1e-3f) << "and the swing does not go on";
}

TEST_F(CameraHandleTest, WithoutAnyDragTheSwingBackLeavesThePivotNeutral) {
  pivot->transform.SetLocalEulerAngles({20, 30, 0});
  IdleUntil(2.9);
  EXPECT_GT(PivotAngle(), 20.0f) << "nothing happens within the delay";
  // With no drag to count from, the delay runs from the start of the clock, and the pivot is
  // already neutral at 3.1 rather than partway through a one second swing.
  IdleUntil(3.1);
  EXPECT_NEAR(PivotAngle(), 0.0f, 1e-3f);
  const Quat q = pivot->transform.localRotation();
  // The dot product of a quaternion with itself is its squared length: 1 for a rotation, 0 for one
  // with all components zero.
  EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f) << "a real orientation, not the empty one";
}

}  // namespace
}  // namespace furrow::testing
