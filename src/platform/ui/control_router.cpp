/*
 * Answers which button a press at a point would reach, and builds shortcuts, cycling and
 * directional navigation on that answer. HitAt and RectOf walk the canvases in draw order;
 * Reachable joins them by testing the centre of a button's rectangle, and Reachables filters all
 * candidates through it. The methods share canvases_ and scratch_ as working storage, so a nested
 * call can overwrite what its caller is looping over.
 */
#include "platform/ui/control_router.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace furrow {

// The walk goes from bottom to top and each match overwrites the last, so the final one is the
// topmost. `top` stays set even when no button can receive the press, which lets WhyUnreachable
// name what is in the way.
ControlRouter::Hit ControlRouter::HitAt(Vec2 point) {
  Canvas::SortedRoots(world_, canvases_);
  Hit hit;
  for (Canvas* c : canvases_)
    c->VisitInDrawOrder(world_.screenSize(), [&](GameObject& o, const ScreenRect& r) {
      if (r.Contains(point) && EventSystem::IsHitTarget(o)) hit.top = &o;
    });
  if (!hit.top) return hit;
  Button* b = hit.top->GetComponentInParent<Button>();
  hit.button = b && b->CanReceive() ? b : nullptr;
  return hit;
}

// Finds the object by identity during a full layout walk, since rectangles are worked out on the
// way down from the canvas. `out` is left untouched when the result is false.
bool ControlRouter::RectOf(const GameObject& o, ScreenRect& out) {
  if (!o.activeInHierarchy()) return false;
  Canvas::SortedRoots(world_, canvases_);
  bool found = false;
  for (Canvas* c : canvases_)
    c->VisitInDrawOrder(world_.screenSize(), [&](GameObject& v, const ScreenRect& r) {
      if (&v == &o) {
        out = r;
        found = true;
      }
    });
  return found;
}

bool ControlRouter::Reachable(const Button& b) {
  if (!b.CanReceive()) return false;
  ScreenRect r;
  if (!RectOf(*b.gameObject(), r) || r.width <= 0 || r.height <= 0) return false;
  // Only the centre counts: a button with a covered corner is still reachable, while one with a
  // small panel over its middle is not.
  return HitAt(r.center()).button == &b;
}

// Makes the same tests as Reachable, so the text is empty exactly when that returns true.
std::string ControlRouter::WhyUnreachable(const Button& b) {
  if (!b.gameObject()->activeInHierarchy() || !b.isActiveAndEnabled()) return "hidden";
  if (!b.interactable) return "not interactable";
  ScreenRect r;
  if (!RectOf(*b.gameObject(), r) || r.width <= 0 || r.height <= 0) return "not drawn (no on-screen rectangle)";
  const Vec2 c = r.center();
  const Hit hit = HitAt(c);
  if (hit.button == &b) return {};
  char at[48];
  std::snprintf(at, sizeof at, " at (%.0f, %.0f)", c.x, c.y);
  // This can happen to a button without a RectTransform: it is given its parent's rectangle but is
  // not a hit target itself.
  if (!hit.top) return std::string("not under the pointer") + at;
  // The top target may be a child of another button: name what the player sees on top.
  const GameObject* cover = hit.button ? hit.button->gameObject() : hit.top;
  return "covered by \"" + cover->name + "\"" + at;
}

void ControlRouter::Reachables(std::vector<Button*>& out) {
  out.clear();
  Canvas::SortedRoots(world_, canvases_);
  // Gather first: Reachable() walks the canvases itself.
  for (Canvas* c : canvases_)
    c->VisitInDrawOrder(world_.screenSize(), [&](GameObject& o, const ScreenRect&) {
      if (Button* b = o.GetComponent<Button>(); b && b->CanReceive()) out.push_back(b);
    });
  // Each test refills canvases_, the vector the loop above iterates, so it has to wait until that
  // loop is done.
  std::erase_if(out, [&](Button* b) { return !Reachable(*b); });
}

Button* ControlRouter::Find(Shortcut s) {
  // None is the default mark, so searching for it would match buttons that have no shortcut.
  if (s == Shortcut::None) return nullptr;
  Reachables(scratch_);
  // The list runs bottom first, so going backwards lets the topmost of several buttons with the
  // same mark win.
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
    if ((*it)->shortcut == s) return *it;
  return nullptr;
}

namespace {

// Reading order: rows top to bottom (a row is half a button high), then left to right.
bool ReadsBefore(const ScreenRect& a, const ScreenRect& b) {
  // Heights of 40 and 60 give a tolerance of 20, so centres 15 pixels apart vertically share a row
  // and are ordered by x.
  const float rowTolerance = std::min(a.height, b.height) * 0.5f;
  if (std::fabs(a.center().y - b.center().y) > rowTolerance) return a.center().y < b.center().y;
  return a.center().x < b.center().x;
}

}  // namespace

Button* ControlRouter::Cycle(const Button* from, int step) {
  Reachables(scratch_);
  if (scratch_.empty()) return nullptr;
  std::vector<std::pair<ScreenRect, Button*>> ordered;
  ordered.reserve(scratch_.size());
  for (Button* b : scratch_) {
    ScreenRect r;
    if (RectOf(*b->gameObject(), r)) ordered.emplace_back(r, b);
  }
  if (ordered.empty()) return nullptr;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
  const auto n = static_cast<int>(ordered.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (ordered[static_cast<size_t>(i)].second == from) at = i;
  // With no known starting point, a forward step enters at the first button and a backward step at
  // the last.
  if (at < 0) return step >= 0 ? ordered.front().second : ordered.back().second;
  // The remainder of a negative number is negative in C++, hence the second one: from 0 with step
  // -1 and n = 5, -1 becomes 4.
  const int next = ((at + step) % n + n) % n;
  return ordered[static_cast<size_t>(next)].second;
}

Button* ControlRouter::Navigate(const Button* from, Direction d) {
  ScreenRect origin;
  // Cycle cannot find a null start, so a step of 1 yields the first button in reading order.
  if (!from || !Reachable(*from) || !RectOf(*from->gameObject(), origin)) return Cycle(nullptr, 1);
  Reachables(scratch_);
  const Vec2 o = origin.center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : scratch_) {
    if (b == from) continue;
    ScreenRect r;
    if (!RectOf(*b->gameObject(), r)) continue;
    const Vec2 p = r.center();
    const float dx = p.x - o.x, dy = p.y - o.y;
    // `along` is the distance in the wanted direction and `across` the sideways offset. Window y
    // grows downwards, so Up negates dy.
    float along = 0, across = 0;
    switch (d) {
      case Direction::Up: along = -dy; across = dx; break;
      case Direction::Down: along = dy; across = dx; break;
      case Direction::Left: along = -dx; across = dy; break;
      case Direction::Right: along = dx; across = dy; break;
    }
    // Drops buttons that are behind or level with the start, within one pixel.
    if (along <= 1.0f) continue;
    // Straight ahead wins over a nearer control far off to the side.
    const float score = along + 2.0f * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // Still null when nothing lies that way; unlike Cycle, this does not wrap.
  return best;
}

}  // namespace furrow
