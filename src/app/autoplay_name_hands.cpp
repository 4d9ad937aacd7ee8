// The first automated player's hands: buttons clicked by name and the walking and driving axes
// pushed straight, but only on buttons a finger could reach at that moment.

#include "app/autoplay_hands.h"

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"

namespace furrow {

namespace {

// Needs no focus moves: Press clicks at once and returns the click's own result, while walking,
// driving and drone holds are collected and applied in EndFrame. held_ and overriding_ record what
// is in force, so that only changes to holds are sent and LetGo can undo the rest.
class NameHands : public AutoplayHands {
 public:
  explicit NameHands(World& world) : router_(world) {}

  bool Press(World& world, std::string_view name) override {
    Button* b = InReach(world, router_, name);
    return b && b->Click();
  }

  void EndFrame(World& world) override {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (input) {
      if (walking_ || driving_) {
        // Walking wins when both wishes were made in one frame.
        input->SetAxisOverride("Horizontal", walking_ ? walk_.x : steer_);
        input->SetAxisOverride("Vertical", walking_ ? walk_.y : pedal_);
        overriding_ = true;
      } else {
        ClearAxes(*input);
      }
    }
    for (int i = 0; i < kDroneButtons; ++i) {
      Ref<Button>& held = held_[static_cast<size_t>(i)];
      if (drone_[static_cast<size_t>(i)] == static_cast<bool>(held)) continue;
      if (held) {
        held->PointerUp();
        held = nullptr;
        continue;
      }
      // A button out of reach stays unheld, so the press is tried again each frame while the wish
      // lasts.
      Button* b = InReach(world, router_, kDroneButtonNames[static_cast<size_t>(i)]);
      if (b && b->PointerDown()) held = b;
    }
  }

  void LetGo(World& world) override {
    if (InputSystem* input = world.GetSystem<InputSystem>()) ClearAxes(*input);
    for (Ref<Button>& held : held_) {
      if (Button* b = held.Get()) b->PointerUp();
      held = nullptr;
    }
  }

 private:
  void ClearAxes(InputSystem& input) {
    // Overrides are cleared only if these hands set them, leaving ones set elsewhere alone.
    if (!overriding_) return;
    input.ClearAxisOverride("Horizontal");
    input.ClearAxisOverride("Vertical");
    overriding_ = false;
  }

  ControlRouter router_;
  std::array<Ref<Button>, kDroneButtons> held_;
  bool overriding_ = false;
};

}  // namespace

std::unique_ptr<AutoplayHands> MakeNameHands(World& world) { return std::make_unique<NameHands>(world); }

}  // namespace furrow
