/*
 * Runs the binding table once a frame: each row's source is reduced to a down and an up edge, an
 * up ends that row's hold, and a down goes to Act, which finds its button through ControlRouter.
 * The per-row vectors share the table's indexes, so row i owns held_[i], axisHeld_[i] and
 * usedThisFrame_[i]. ReleaseHolds drops holds without waiting for an up edge.
 */
#include "platform/ui/shortcut_bindings.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"
#include "platform/ui/event_system.h"

namespace furrow {

namespace {

// A stick counts as pushed past half way and as let go below a third (no flicker at the edge).
constexpr float kStickOn = 0.5f;
constexpr float kStickOff = 0.35f;

// Compares the source and code only, so rows with different actions or shortcuts still compete for
// one press.
bool SameSource(const ShortcutBinding& a, const ShortcutBinding& b) { return a.source == b.source && a.code == b.code; }

}  // namespace

ShortcutBindings::ShortcutBindings(std::span<const ShortcutBinding> table)
    : table_(table.begin(), table.end()),
      held_(table.size()),
      axisHeld_(table.size(), false),
      usedThisFrame_(table.size(), false) {}

bool ShortcutBindings::Went(const InputSystem& in, const ShortcutBinding& b, bool down) {
  switch (b.source) {
    case ShortcutBinding::Source::Key: {
      const Key k = static_cast<Key>(b.code);
      return down ? in.keyDown(k) : in.keyUp(k);
    }
    case ShortcutBinding::Source::PadButton: {
      const PadButton p = static_cast<PadButton>(b.code);
      return down ? in.padButtonDown(p) : in.padButtonUp(p);
    }
    case ShortcutBinding::Source::PadPlus:
    case ShortcutBinding::Source::PadMinus: break;
  }
  return false;  // sticks are handled by their thresholds
}

// Rows are handled in table order, and each finishes its release before its press, so a hold let
// go and pressed again within one frame ends before the new one starts.
void ShortcutBindings::BeginFrame(World& world) {
  const InputSystem* input = world.GetSystem<InputSystem>();
  if (!input) return;
  for (size_t i = 0; i < table_.size(); ++i) {
    const ShortcutBinding& b = table_[i];
    bool down = false, up = false;
    if (b.source == ShortcutBinding::Source::PadPlus || b.source == ShortcutBinding::Source::PadMinus) {
      float v = input->padAxis(static_cast<PadAxis>(b.code));
      // Flipping the sign lets both stick directions use the same positive thresholds.
      if (b.source == ShortcutBinding::Source::PadMinus) v = -v;
      // The two thresholds turn a position into edges: 0.6 gives a down, a drop to 0.4 changes
      // nothing, and 0.3 gives the up.
      if (!axisHeld_[i] && v >= kStickOn) down = axisHeld_[i] = true;
      else if (axisHeld_[i] && v < kStickOff) {
        up = true;
        axisHeld_[i] = false;
      }
    } else {
      down = Went(*input, b, true);
      up = Went(*input, b, false);
    }
    usedThisFrame_[i] = false;
    // Comes before the axes check below, so a held button is let go even if a control has claimed
    // the axes since the press.
    if (up && b.action == ShortcutBinding::Action::Hold) {
      if (Button* held = held_[i].Get()) held->PointerUp();
      held_[i] = nullptr;
    }
    if (!down) continue;
    if (b.onlyWhenAxesFree && input->axesClaimed()) continue;
    bool taken = false;
    // Only earlier rows are looked at, and their flags were already renewed in this pass. A row
    // whose Act returned false leaves the press to later ones: with PressFocused and then Press on
    // the same key, the second acts when nothing is focused.
    for (size_t j = 0; j < i && !taken; ++j) taken = usedThisFrame_[j] && SameSource(table_[j], b);
    if (taken) continue;
    usedThisFrame_[i] = Act(world, b, i);
  }
}

// Returns true only when the action took effect, which is what uses up the press for later rows of
// the same source.
bool ShortcutBindings::Act(World& world, const ShortcutBinding& b, size_t index) {
  using A = ShortcutBinding::Action;
  ControlRouter router(world);
  EventSystem* es = EventSystem::Current(world);
  switch (b.action) {
    case A::Press: {
      Button* target = router.Find(b.shortcut);
      return target && target->Click();
    }
    case A::Hold: {
      Button* target = router.Find(b.shortcut);
      if (!target || !target->PointerDown()) return false;
      // Remembers the very button pressed, so the release reaches it even if the shortcut would by
      // then find another.
      held_[index] = target;
      return true;
    }
    case A::PressFocused: {
      if (!es) return false;
      GameObject* f = es->focused();
      Button* target = f ? f->GetComponent<Button>() : nullptr;
      ScreenRect place;
      // The rectangle is read before Click, because the click may hide the button and its place is
      // needed afterwards to find what took over the spot.
      if (!target || !router.Reachable(*target) || !router.RectOf(*target->gameObject(), place) || !target->Click())
        return false;
      if (target->keepsFocus) return true;
      // A toggle that hides itself for its other half in the same place (SOUND ON, then SOUND
      // OFF) hands the focus to that half, which a finger at the same spot would press next.
      if (!router.Reachable(*target)) {
        Button* other = router.HitAt(place.center()).button;
        if (other && other->gameObject()->parent() == target->gameObject()->parent() && router.Reachable(*other)) {
          es->SetFocused(other->gameObject());
          return true;
        }
      }
      // A choice that brings up its confirming button (a level, then PLAY) hands the focus on,
      // so the next Enter goes forward rather than choosing again.
      Button* next = router.Find(Shortcut::Submit);
      // Focus is read again because the click may have moved it, for instance by showing a panel
      // with FocusOnShow. It is handed to Submit only if it is empty or still on the clicked
      // button.
      const GameObject* focusNow = es->focused();
      if (next && next != target && (!focusNow || focusNow == target->gameObject()))
        es->SetFocused(next->gameObject());
      return true;
    }
    case A::FocusUp:
    case A::FocusDown:
    case A::FocusLeft:
    case A::FocusRight:
    case A::FocusNext:
    case A::FocusPrevious: {
      if (!es) return false;
      // With no focused button `from` is null, and the router chooses where to start.
      GameObject* f = es->focused();
      const Button* from = f ? f->GetComponent<Button>() : nullptr;
      Button* to = nullptr;
      switch (b.action) {
        case A::FocusUp: to = router.Navigate(from, ControlRouter::Direction::Up); break;
        case A::FocusDown: to = router.Navigate(from, ControlRouter::Direction::Down); break;
        case A::FocusLeft: to = router.Navigate(from, ControlRouter::Direction::Left); break;
        case A::FocusRight: to = router.Navigate(from, ControlRouter::Direction::Right); break;
        case A::FocusNext: to = router.Cycle(from, 1); break;
        default: to = router.Cycle(from, -1); break;
      }
      if (!to) return false;
      es->SetFocused(to->gameObject());
      return true;
    }
  }
  return false;
}

void ShortcutBindings::ReleaseHolds() {
  for (auto& h : held_) {
    if (Button* b = h.Get()) b->PointerUp();
    h = nullptr;
  }
  // Clearing these makes a stick that is still pushed count as a new push in the next BeginFrame.
  for (size_t i = 0; i < axisHeld_.size(); ++i) axisHeld_[i] = false;
}

}  // namespace furrow
