/*
 * Delivers pointer presses and releases to the topmost button under a point and remembers the
 * selection. TopHit finds what catches the point, and Raycast turns that into a button able to
 * receive. PointerDown stores the button per pointer id, and PointerUp uses that entry to send the
 * release and decide on a click.
 */
#include "platform/ui/event_system.h"

#include <cstdio>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace furrow {

bool EventSystem::IsHitTarget(const GameObject& o) {
  if (!o.GetComponent<RectTransform>()) return false;
  for (const auto& c : o.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    // Interactable is not checked, so a disabled button still catches the point.
    if (dynamic_cast<const Button*>(c.get())) return true;
  }
  return false;
}

GameObject* EventSystem::selected() const {
  GameObject* o = selected_.Get();
  // Activity is tested on reading and the reference is kept, so a hidden object counts as selected
  // again once it is shown.
  return o && o->activeInHierarchy() ? o : nullptr;
}

void EventSystem::SetSelected(GameObject* o) {
  selected_ = o;
  focused_ = false;
}

void EventSystem::SetFocused(GameObject* o) {
  selected_ = o;
  focused_ = o != nullptr;
}

GameObject* EventSystem::TopHit(Vec2 screenPoint) {
  Canvas::SortedRoots(world(), canvases_);
  GameObject* top = nullptr;
  const Vec2 screen = world().screenSize();
  for (Canvas* c : canvases_)
    c->VisitInDrawOrder(screen, [&](GameObject& o, const ScreenRect& r) {
      if (r.Contains(screenPoint) && IsHitTarget(o)) top = &o;
    });
  return top;
}

bool EventSystem::Covers(Vec2 screenPoint) { return TopHit(screenPoint) != nullptr; }

Button* EventSystem::Raycast(Vec2 screenPoint) {
  GameObject* top = TopHit(screenPoint);
  if (!top) return nullptr;
  Button* b = top->GetComponentInParent<Button>();
  // A refusal ends the search; buttons lying beneath are not tried.
  return b && b->CanReceive() ? b : nullptr;
}

bool EventSystem::ValidPointer(int id) {
  if (id >= 0 && id < kMaxPointers) return true;
  std::fprintf(stderr, "EventSystem: pointer id %d is out of range 0..%d; ignored\n", id, kMaxPointers - 1);
  return false;
}

Button* EventSystem::PointerDown(Vec2 screenPoint, int pointerId) {
  if (!ValidPointer(pointerId)) return nullptr;
  Button* b = Raycast(screenPoint);
  // Selection and pressed entry are both set before the actions run, so an action that changes the
  // selection has the last word.
  SetSelected(b ? b->gameObject() : nullptr);
  pressed_[pointerId] = b;
  if (b) b->PointerDown();
  return b;
}

Button* EventSystem::PointerUp(Vec2 screenPoint, int pointerId) {
  if (!ValidPointer(pointerId)) return nullptr;
  // The local reference outlives the slot, which is emptied first so that pressedBy reports
  // nothing while the release actions run.
  Ref<Button> pressed = pressed_[pointerId];
  pressed_[pointerId] = nullptr;
  if (!pressed) return nullptr;
  pressed->PointerUp();
  // The pointer-up action may have hidden or removed the button.
  if (!pressed || Raycast(screenPoint) != pressed.Get()) return nullptr;
  // Pressing one button and releasing over another sends pointer-up to the first and clicks
  // neither. Click tests again whether the button can receive, as the release action may have
  // disabled it.
  return pressed->Click() ? pressed.Get() : nullptr;
}

Button* EventSystem::pressedBy(int pointerId) const {
  // A bad id is a quiet nullptr here, whereas ValidPointer also prints a message.
  if (pointerId < 0 || pointerId >= kMaxPointers) return nullptr;
  return pressed_[pointerId].Get();
}

namespace {
struct Live {
  Ref<EventSystem> current;
};
}  // namespace

EventSystem* EventSystem::Current(const World& world) { return world.Local<Live>().current.Get(); }

void EventSystem::OnEnable() { world().Local<Live>().current = this; }

void EventSystem::OnDisable() {
  Ref<EventSystem>& current = world().Local<Live>().current;
  // Disabling an older system must not remove a newer one that has taken its place.
  if (current == this) current = nullptr;
}

}  // namespace furrow
