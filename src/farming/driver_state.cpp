/*
 * Looks up the driver figure by the saved farmer number and shows it, leaving the other figures as
 * they are.
 */
#include "farming/driver_state.h"

#include "level/level_steps.h"
#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace furrow {

// A DriverState that starts later takes the place of an earlier one.
void DriverState::Start() { instance = this; }

void DriverState::ShowDriver() {
  int32_t index = world().store().GetInt(keys::SelectedFarmer);
  if (index < 0 || static_cast<size_t>(index) >= Drivers.size()) return;  // no such farmer: no driver
  level::Show(Drivers[static_cast<size_t>(index)]);
}

}  // namespace furrow
