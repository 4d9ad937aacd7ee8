/*
 * Gives `first` the UI focus on enable; without a current EventSystem or a `first`, focus stays as
 * it was.
 */
#include "platform/ui/focus_on_show.h"

#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace furrow {

void FocusOnShow::OnEnable() {
  EventSystem* events = EventSystem::Current(world());
  if (events && first) events->SetFocused(first.Get());
}

}  // namespace furrow
