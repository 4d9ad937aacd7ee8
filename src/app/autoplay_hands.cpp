/*
 * Holds what the kinds of hands share: the wishes for the current frame, reset by BeginFrame, and
 * the lookup that admits only reachable buttons. Walk and Drive merely store; a subclass acts on
 * the wishes in EndFrame.
 */
#include "app/autoplay_hands.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/control_router.h"

namespace furrow {

void AutoplayHands::BeginFrame() {
  walking_ = driving_ = false;
  walk_ = {};
  steer_ = pedal_ = 0.0f;
  drone_.fill(false);
}

void AutoplayHands::Walk(Vec2 push) {
  const float len = std::sqrt(push.x * push.x + push.y * push.y);
  // Only a push longer than 1 is scaled, so (3, 4) becomes (0.6, 0.8), while a zero push is never
  // divided by its length.
  walk_ = len > 1.0f ? push / len : push;
  walking_ = true;
}

void AutoplayHands::Drive(float steer, float pedal) {
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  pedal_ = std::clamp(pedal, -1.0f, 1.0f);
  driving_ = true;
}

Button* AutoplayHands::InReach(World& world, ControlRouter& router, std::string_view name) {
  Button* b = Button::Find(world, name);
  return b && router.Reachable(*b) ? b : nullptr;
}

std::unique_ptr<AutoplayHands> MakeAutoplayHands(AutoplayInput kind, World& world) {
  switch (kind) {
    case AutoplayInput::Names: return MakeNameHands(world);
    case AutoplayInput::Keys: return MakeKeyHands(world);
    case AutoplayInput::Pad: return MakePadHands(world);
    case AutoplayInput::Touch: return MakeTouchHands(world);
  }
  return MakeNameHands(world);
}

}  // namespace furrow
