/*
 * Picks the next keyboard or controller press that brings the focus closer to a button. Toward
 * reads the current focus, settles the cases that need no search, and otherwise has FirstMove
 * search breadth-first over the router's moves. Only the first press of the route is returned, so
 * the caller asks again after each one and the route is worked out anew from wherever the focus
 * landed.
 */
#include "app/autoplay_focus.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace furrow {

namespace {

using Direction = ControlRouter::Direction;
constexpr Direction kMoves[] = {Direction::Down, Direction::Right, Direction::Up, Direction::Left};

AutoplayFocus::Step StepOf(Direction d) {
  switch (d) {
    case Direction::Up: return AutoplayFocus::Step::Up;
    case Direction::Down: return AutoplayFocus::Step::Down;
    case Direction::Left: return AutoplayFocus::Step::Left;
    case Direction::Right: return AutoplayFocus::Step::Right;
  }
  return AutoplayFocus::Step::Down;
}

}  // namespace

bool AutoplayFocus::FirstMove(ControlRouter& router, Button* from, const Button* to, Direction& out) {
  nodes_.assign(1, from);
  via_.assign(1, {-1, Direction::Down});
  for (size_t i = 0; i < nodes_.size(); ++i) {
    for (Direction d : kMoves) {
      Button* next = router.Navigate(nodes_[i], d);
      if (!next || std::find(nodes_.begin(), nodes_.end(), next) != nodes_.end()) continue;
      nodes_.push_back(next);
      via_.emplace_back(static_cast<int>(i), d);
      if (next != to) continue;
      // Walk back to the move made from the start.
      size_t at = nodes_.size() - 1;
      while (via_[at].first > 0) at = static_cast<size_t>(via_[at].first);
      // The walk stops at the entry whose parent is 0, the start. If button 3 was reached from 1
      // by Right, and 1 from 0 by Down, the answer is Down.
      out = via_[at].second;
      return true;
    }
  }
  return false;
}

AutoplayFocus::Step AutoplayFocus::Toward(ControlRouter& router, const Button& target, bool directions, bool cycle) {
  const EventSystem* es = EventSystem::Current(target.world());
  GameObject* f = es ? es->focused() : nullptr;
  Button* focused = f ? f->GetComponent<Button>() : nullptr;
  if (focused && !router.Reachable(*focused)) focused = nullptr;
  if (focused == &target) return Step::Activate;
  // A new target gives the arrows another chance.
  if (goal_ != &target) {
    goal_ = &target;
    movesIgnored_ = false;
  }
  // A move that left the highlight where it was: something else takes those keys now.
  if (moved_ && focused == lastFocus_ && focused) movesIgnored_ = true;
  lastFocus_ = focused;
  moved_ = false;
  // Ignored moves matter only if Tab can replace them; without it the directional search goes on.
  if (!directions || (cycle && movesIgnored_)) return Step::Next;
  // Nothing focused yet: any move lands on the first control.
  if (!focused) return cycle ? Step::Next : Step::Down;
  Direction d;
  if (!FirstMove(router, focused, &target, d)) return cycle ? Step::Next : Step::Down;  // Tab gets there
  moved_ = true;
  return StepOf(d);
}

}  // namespace furrow
