/*
 * Keeps named actions in one list per event and runs them when the button can take that event. The
 * AddOn calls all end in Add; Click, PointerDown and PointerUp decide whether to deliver, then
 * share Run. The pressed flag ties a pointer-down to its release and also picks the tint.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace furrow {

void Button::AddOnClick(std::string operation, std::function<void()> fn) {
  Add(Event::Click, std::move(operation), std::move(fn));
}

void Button::AddOnPointerDown(std::string operation, std::function<void()> fn) {
  Add(Event::PointerDown, std::move(operation), std::move(fn));
}

void Button::AddOnPointerUp(std::string operation, std::function<void()> fn) {
  Add(Event::PointerUp, std::move(operation), std::move(fn));
}

void Button::Add(Event e, std::string operation, std::function<void()> fn) {
  // The name list spans all three events, so one operation bound to both down and up is listed
  // once. This has to come before the push below, which moves the string away.
  if (std::find(operations_.begin(), operations_.end(), operation) == operations_.end())
    operations_.push_back(operation);
  lists_[static_cast<int>(e)].push_back(std::make_unique<Action>(Action{std::move(operation), std::move(fn)}));
}

void Button::ClearActions() {
  for (auto& l : lists_) l.clear();
  operations_.clear();
}

bool Button::Run(Event e) {
  // An action may bind more actions or hide this button; index by position and stop if the
  // button is gone. Actions bound while running wait for the next event.
  const Ref<Button> self(this);
  auto& list = lists_[static_cast<int>(e)];
  const size_t n = list.size();
  // n holds back actions bound during the run, while the live size ends the loop if an action
  // shortened the list.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Action& a = *list[i];
    if (a.fn) a.fn();
    if (!self) break;
  }
  // True means the event was delivered, even when no action is bound to it.
  return true;
}

bool Button::CanReceive() const { return interactable && isActiveAndEnabled(); }

bool Button::Click() {
  if (!CanReceive()) return false;
  return Run(Event::Click);
}

bool Button::PointerDown() {
  if (!CanReceive()) return false;
  pressed_ = true;
  return Run(Event::PointerDown);
}

bool Button::PointerUp() {
  // A held button gets its release even after it was hidden or disabled; one that was not held
  // must be able to receive.
  if (!pressed_ && !CanReceive()) return false;
  // Cleared before the actions run, so they already see the button as released.
  pressed_ = false;
  if (IsDestroyed()) return false;
  return Run(Event::PointerUp);
}

bool Button::HasOperation(std::string_view operation, Event e) const {
  for (const auto& a : lists_[static_cast<int>(e)])
    if (a->operation == operation) return true;
  return false;
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::SetTargetGraphic(Graphic* g) {
  // Another button may have claimed the old graphic since, so the link is cut only while it still
  // points here.
  if (Graphic* old = target_.Get(); old && old->tintedBy_ == this) old->tintedBy_ = nullptr;
  target_ = g;
  if (g) g->tintedBy_ = this;
}

Color Button::CurrentTint() const {
  // Disabled outranks pressed: a button switched off while held shows the disabled tint.
  if (!interactable) return colors.disabledColor;
  if (pressed_) return colors.pressedColor;
  return colors.normalColor;
}

Button* Button::Find(const World& world, std::string_view nameOrOperation, Event e) {
  // A match by object name wins whatever `e` is; an object without a Button falls through to the
  // operation search.
  if (GameObject* g = world.Find(nameOrOperation))
    if (Button* b = g->GetComponent<Button>()) return b;
  Button* best = nullptr;
  for (const auto& o : world.objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    // With `<=` the first match in a scene stays: for matches in scenes 1, 2, 2 the second
    // replaces the first and the third is skipped.
    if (best && o->sceneId() <= best->gameObject()->sceneId()) continue;
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<Button*>(c.get());
      if (b && !b->IsDestroyed() && b->HasOperation(nameOrOperation, e)) {
        best = b;
        break;
      }
    }
  }
  return best;
}

}  // namespace furrow
