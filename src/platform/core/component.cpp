/*
 * Reads activation through the owning object and reports a changed enabled flag to the world only
 * while that object is active.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so a switch made on an inactive object is kept without notifying
  // the world.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (on) owner_->world().Activate(this);
  else owner_->world().Deactivate(this, false);
}

}  // namespace furrow
