// Fingers only: a button is tapped at the centre of its rectangle on screen, and only when a
// finger there would reach it; hold buttons (the pedals, the steering arrows, the drone's) are
// held by a finger each, so two can be held at once; the farmer walks by dragging the on-screen
// stick. The pedal buttons act at once while held and the arrows move the steering towards full
// lock, so a wish between is held for a share of the frames, or while the steering falls short.

#include <algorithm>
#include <vector>

#include "app/autoplay_hands.h"
#include "app/autoplay_modulation.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

namespace {

// Finger ids: one taps, one works the stick, one for each hold button (the drone's sit where the
// tractor's do, under the same thumbs).
constexpr int kTapFinger = 0;
constexpr int kStickFinger = 1;
enum Hold { kSteerLeft, kSteerRight, kAccel, kBrake, kHolds };
constexpr const char* kHoldNames[kHolds] = {VehicleInput::kSteerLeft, VehicleInput::kSteerRight, VehicleInput::kAccel,
                                            VehicleInput::kBrake};

class TouchHands : public AutoplayHands {
 public:
  explicit TouchHands(World& world) : router_(world) {}

  bool Press(World& world, std::string_view name) override {
    if (tap_.down) return false;
    Button* b = InReach(world, router_, name);
    ScreenRect r;
    if (!b || !router_.RectOf(*b->gameObject(), r)) return false;
    if (InputSystem* input = world.GetSystem<InputSystem>()) Put(*input, tap_, kTapFinger, r.center());
    tapAge_ = 0;
    return true;
  }

  void EndFrame(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    // A tap lifts the frame after it landed.
    if (tap_.down && tapAge_++ >= 1) Lift(*input, tap_, kTapFinger);
    WorkStick(world, *input);

    bool want[kHolds] = {};
    const char* names[kHolds] = {};
    const bool flying = drone_[kDroneLeft] || drone_[kDroneRight] || drone_[kDroneRace] || drone_[kDroneBrake];
    if (flying) {
      for (int i = 0; i < kHolds; ++i) {
        want[i] = drone_[static_cast<size_t>(i)];
        names[i] = kDroneButtonNames[static_cast<size_t>(i)];
      }
    } else if (driving_) {
      for (int i = 0; i < kHolds; ++i) names[i] = kHoldNames[i];
      const int side = FollowWith(steer_, SteeringSeen(world));
      want[kSteerLeft] = side < 0;
      want[kSteerRight] = side > 0;
      want[kAccel] = accel_.Step(pedal_);
      want[kBrake] = brake_.Step(-pedal_);
      // The arrows show only in their steering mode; its switch says ARROWS while another is on.
      // The switch to the other mode takes its place, so a second tap before the first has shown
      // would switch straight back: a person waits to see the arrows come.
      if (switchWait_ > 0) {
        --switchWait_;
      } else if (!tap_.down && !InReach(world, router_, VehicleInput::kSteerLeft) && Press(world, "ButtonCtrl")) {
        switchWait_ = kSwitchWaitFrames;
      }
    }
    if (!driving_) {
      accel_.Reset();
      brake_.Reset();
    }
    for (int i = 0; i < kHolds; ++i) {
      Finger& f = holds_[static_cast<size_t>(i)];
      const int id = 2 + i;
      if (f.down && !want[i]) Lift(*input, f, id);
      if (!f.down && want[i]) {
        Button* b = InReach(world, router_, names[i]);
        ScreenRect r;
        if (b && router_.RectOf(*b->gameObject(), r)) Put(*input, f, id, r.center());
      }
    }
  }

  void LetGo(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    Lift(*input, tap_, kTapFinger);
    Lift(*input, stick_, kStickFinger);
    for (int i = 0; i < kHolds; ++i) Lift(*input, holds_[static_cast<size_t>(i)], 2 + i);
    accel_.Reset();
    brake_.Reset();
  }

 private:
  struct Finger {
    bool down = false;
    Vec2 at;
  };

  static void Put(InputSystem& input, Finger& f, int id, Vec2 at) {
    input.TouchDown(id, at.x, at.y);
    f = {true, at};
  }
  static void Lift(InputSystem& input, Finger& f, int id) {
    if (!f.down) return;
    input.TouchUp(id, f.at.x, f.at.y);
    f.down = false;
  }

  // The steering the wheels are given now, as the arrows have moved it.
  float SteeringSeen(World& world) {
    if (!vehicleInput_) {
      std::vector<VehicleInput*> found;
      world.FindAll(found, false);
      if (!found.empty()) vehicleInput_ = found.front();
    }
    const VehicleInput* v = vehicleInput_.Get();
    return v ? v->steering() : 0.0f;
  }

  // Walking: a finger on the stick's centre, then dragged the way to go.
  void WorkStick(World& world, InputSystem& input) {
    if (!walking_) {
      Lift(input, stick_, kStickFinger);
      return;
    }
    if (!stick_.down) {
      Button* b = InReach(world, router_, "Joystick");
      ScreenRect r;
      if (!b || !router_.RectOf(*b->gameObject(), r)) return;
      stickCentre_ = r.center();
      stickReach_ = 0.4f * std::min(r.width, r.height);
      Put(input, stick_, kStickFinger, stickCentre_);
      return;  // the stick takes hold first, then follows
    }
    const Vec2 to{stickCentre_.x + walk_.x * stickReach_, stickCentre_.y - walk_.y * stickReach_};
    if (to.x == stick_.at.x && to.y == stick_.at.y) return;
    input.TouchMove(kStickFinger, to.x, to.y);
    stick_.at = to;
  }

  ControlRouter router_;
  Finger tap_, stick_;
  std::array<Finger, kHolds> holds_;
  int tapAge_ = 0;
  static constexpr int kSwitchWaitFrames = 30;  // half a second
  int switchWait_ = 0;
  Vec2 stickCentre_;
  float stickReach_ = 0.0f;
  DutyCycle accel_, brake_;
  Ref<VehicleInput> vehicleInput_;
};

}  // namespace

std::unique_ptr<AutoplayHands> MakeTouchHands(World& world) { return std::make_unique<TouchHands>(world); }

}  // namespace furrow
