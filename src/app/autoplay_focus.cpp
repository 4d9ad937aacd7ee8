#include "app/autoplay_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace furrow {

namespace {

// Past this many steps towards one button the arrows are going round in circles: Tab gets there.
constexpr int kDirectionalSteps = 24;

}  // namespace

AutoplayFocus::Step AutoplayFocus::Toward(ControlRouter& router, const Button& target, bool directions, bool cycle) {
  const EventSystem* es = EventSystem::current.Get();
  GameObject* f = es ? es->focused() : nullptr;
  Button* focused = f ? f->GetComponent<Button>() : nullptr;
  if (focused && !router.Reachable(*focused)) focused = nullptr;
  if (focused == &target) return Step::Activate;

  if (goal_ != &target) {
    goal_ = &target;
    steps_ = 0;
    otherAxis_ = false;
    visited_.clear();
  }
  ++steps_;
  if (!directions || (cycle && steps_ > kDirectionalSteps)) return Step::Next;
  ScreenRect from, to;
  if (!focused || !router.RectOf(*focused->gameObject(), from) || !router.RectOf(*target.gameObject(), to))
    return cycle ? Step::Next : Step::Down;  // nothing focused: any step lands on the first control

  // Back where it has been (or the step did not move it): that way goes round; try the other
  // axis first from here on.
  if (std::find(visited_.begin(), visited_.end(), focused) != visited_.end()) {
    otherAxis_ = !otherAxis_;
    visited_.clear();
  }
  visited_.push_back(focused);

  // The longer way first, as a player would head for it.
  const Vec2 d = to.center() - from.center();
  bool vertical = std::fabs(d.y) > std::fabs(d.x);
  if (otherAxis_) {
    const bool other = vertical ? std::fabs(d.x) > 1.0f : std::fabs(d.y) > 1.0f;
    if (other) vertical = !vertical;
  }
  if (vertical) return d.y > 0 ? Step::Down : Step::Up;  // window y runs down
  return d.x > 0 ? Step::Right : Step::Left;
}

}  // namespace furrow
