// Keys only, as a player at a keyboard: a button is pressed by the key its role has (Space for
// NEXT/OK, Esc for pause and back, E for the engine) or by moving the focus onto it with the
// arrows or Tab and pressing Enter; W/A/S/D walk, drive and hold the drone's buttons. Keys are on
// or off, so an analogue wish is followed by holding a key while the axis it moves falls short.

#include <optional>

#include "app/autoplay_focus.h"
#include "app/autoplay_hands.h"
#include "app/autoplay_modulation.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"

namespace furrow {

namespace {

class KeyHands : public AutoplayHands {
 public:
  explicit KeyHands(World& world) : router_(world) {}

  bool Press(World& world, std::string_view name) override {
    if (tap_ || tapUp_) return false;  // one key stroke at a time
    Button* b = InReach(world, router_, name);
    if (!b) return false;
    if (std::optional<Key> k = RoleKey(*b)) {
      tap_ = *k;
      return true;
    }
    // The arrows move the focus only while nothing drives and no hold button takes them.
    const InputSystem* input = world.GetSystem<InputSystem>();
    bool arrowsFree = input && !input->axesClaimed();
    for (Shortcut hold : {Shortcut::Left, Shortcut::Right, Shortcut::Forward, Shortcut::Backward})
      arrowsFree = arrowsFree && !router_.Find(hold);
    switch (focus_.Toward(router_, *b, arrowsFree, true)) {
      case AutoplayFocus::Step::Activate: tap_ = Key::Enter; return true;
      case AutoplayFocus::Step::Next: tap_ = Key::Tab; break;
      case AutoplayFocus::Step::Up: tap_ = Key::UpArrow; break;
      case AutoplayFocus::Step::Down: tap_ = Key::DownArrow; break;
      case AutoplayFocus::Step::Left: tap_ = Key::LeftArrow; break;
      case AutoplayFocus::Step::Right: tap_ = Key::RightArrow; break;
    }
    return false;
  }

  void EndFrame(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    // A stroke: down for one frame, up the next.
    if (tapUp_) {
      input->KeyUp(*tapUp_);
      tapUp_.reset();
    }
    if (tap_) {
      input->KeyDown(*tap_);
      tapUp_ = tap_;
      tap_.reset();
    }
    int x = 0, y = 0;
    if (drone_[kDroneLeft] || drone_[kDroneRight] || drone_[kDroneRace] || drone_[kDroneBrake]) {
      x = drone_[kDroneLeft] ? -1 : drone_[kDroneRight] ? 1 : 0;
      y = drone_[kDroneRace] ? 1 : drone_[kDroneBrake] ? -1 : 0;
    } else if (walking_ || driving_) {
      // The axes the keys move, as the game reads them now.
      x = FollowWith(walking_ ? walk_.x : steer_, input->axis(InputSystem::Axis::Horizontal, false));
      y = FollowWith(walking_ ? walk_.y : pedal_, input->axis(InputSystem::Axis::Vertical, false));
    }
    Hold(*input, Key::A, x < 0);
    Hold(*input, Key::D, x > 0);
    Hold(*input, Key::W, y > 0);
    Hold(*input, Key::S, y < 0);
  }

  void LetGo(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    if (tapUp_) input->KeyUp(*tapUp_);
    tap_.reset();
    tapUp_.reset();
    for (Key k : {Key::A, Key::D, Key::W, Key::S}) Hold(*input, k, false);
  }

 private:
  // The key that presses `b` through its role, when `b` is the control that role reaches now.
  std::optional<Key> RoleKey(const Button& b) {
    if (b.shortcut == Shortcut::None || router_.Find(b.shortcut) != &b) return std::nullopt;
    switch (b.shortcut) {
      case Shortcut::Submit: return Key::Space;  // Enter would press the focused control first
      case Shortcut::Back: return Key::Escape;
      case Shortcut::Engine: return Key::E;
      case Shortcut::Reset: return Key::R;
      default: return std::nullopt;
    }
  }

  void Hold(InputSystem& input, Key k, bool down) {
    bool& held = held_[static_cast<size_t>(k)];
    if (held == down) return;
    held = down;
    if (down) input.KeyDown(k);
    else input.KeyUp(k);
  }

  ControlRouter router_;
  AutoplayFocus focus_;
  std::optional<Key> tap_, tapUp_;
  std::array<bool, kKeyCount> held_{};
};

}  // namespace

std::unique_ptr<AutoplayHands> MakeKeyHands(World& world) { return std::make_unique<KeyHands>(world); }

}  // namespace furrow
