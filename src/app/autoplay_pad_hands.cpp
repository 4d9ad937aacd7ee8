// A game controller only: A presses the focused control, else the top panel's NEXT/OK, else the
// engine; B goes back; Y is the engine; the d-pad moves the focus onto any other button. The left
// stick walks, steers and flies the drone, the triggers are the pedals; sticks and triggers are
// analogue, so they take the wished values as they are.

#include <optional>

#include "app/autoplay_focus.h"
#include "app/autoplay_hands.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"
#include "platform/ui/event_system.h"

namespace furrow {

namespace {

class PadHands : public AutoplayHands {
 public:
  explicit PadHands(World& world) : router_(world) {}

  bool Press(World& world, std::string_view name) override {
    if (tap_ || tapUp_) return false;
    Button* b = InReach(world, router_, name);
    if (!b) return false;
    if (std::optional<PadButton> p = RoleButton(*b)) {
      tap_ = *p;
      return true;
    }
    switch (focus_.Toward(router_, *b, true, false)) {
      case AutoplayFocus::Step::Activate: tap_ = PadButton::A; return true;
      case AutoplayFocus::Step::Next:
      case AutoplayFocus::Step::Down: tap_ = PadButton::DpadDown; break;
      case AutoplayFocus::Step::Up: tap_ = PadButton::DpadUp; break;
      case AutoplayFocus::Step::Left: tap_ = PadButton::DpadLeft; break;
      case AutoplayFocus::Step::Right: tap_ = PadButton::DpadRight; break;
    }
    return false;
  }

  void EndFrame(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    if (!connected_) {
      input->SetPadConnected(true, false);
      connected_ = true;
    }
    if (tapUp_) {
      input->PadButtonEvent(*tapUp_, false);
      tapUp_.reset();
    }
    if (tap_) {
      input->PadButtonEvent(*tap_, true);
      tapUp_ = tap_;
      tap_.reset();
    }
    float lx = 0, ly = 0, lt = 0, rt = 0;
    if (drone_[kDroneLeft] || drone_[kDroneRight] || drone_[kDroneRace] || drone_[kDroneBrake]) {
      lx = drone_[kDroneLeft] ? -1.0f : drone_[kDroneRight] ? 1.0f : 0.0f;
      ly = drone_[kDroneRace] ? 1.0f : drone_[kDroneBrake] ? -1.0f : 0.0f;
    } else if (walking_) {
      lx = walk_.x;
      ly = walk_.y;
    } else if (driving_) {
      lx = steer_;
      rt = pedal_ > 0 ? pedal_ : 0.0f;
      lt = pedal_ < 0 ? -pedal_ : 0.0f;
    }
    Set(*input, PadAxis::LeftX, lx);
    Set(*input, PadAxis::LeftY, ly);
    Set(*input, PadAxis::LeftTrigger, lt);
    Set(*input, PadAxis::RightTrigger, rt);
  }

  void LetGo(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    if (tapUp_) input->PadButtonEvent(*tapUp_, false);
    tap_.reset();
    tapUp_.reset();
    for (PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::LeftTrigger, PadAxis::RightTrigger})
      Set(*input, a, 0.0f);
  }

 private:
  // The controller button that presses `b` through its role, when nothing it would press
  // first stands in the way.
  std::optional<PadButton> RoleButton(const Button& b) {
    if (b.shortcut == Shortcut::None || router_.Find(b.shortcut) != &b) return std::nullopt;
    switch (b.shortcut) {
      case Shortcut::Back: return PadButton::B;
      case Shortcut::Reset: return PadButton::Back;
      case Shortcut::Submit:
        // A takes the focused control first.
        return FocusElsewhere(b) ? std::nullopt : std::optional(PadButton::A);
      case Shortcut::Engine:
        return FocusElsewhere(b) || router_.Find(Shortcut::Submit) ? PadButton::Y : PadButton::A;
      default: return std::nullopt;
    }
  }

  bool FocusElsewhere(const Button& b) {
    const EventSystem* es = EventSystem::Current(b.world());
    GameObject* f = es ? es->focused() : nullptr;
    Button* focused = f ? f->GetComponent<Button>() : nullptr;
    return focused && focused != &b && router_.Reachable(*focused);
  }

  void Set(InputSystem& input, PadAxis a, float v) {
    float& was = axes_[static_cast<size_t>(a)];
    if (was == v) return;
    was = v;
    input.SetPadAxis(a, v);
  }

  ControlRouter router_;
  AutoplayFocus focus_;
  std::optional<PadButton> tap_, tapUp_;
  std::array<float, kPadAxisCount> axes_{};
  bool connected_ = false;
};

}  // namespace

std::unique_ptr<AutoplayHands> MakePadHands(World& world) { return std::make_unique<PadHands>(world); }

}  // namespace furrow
