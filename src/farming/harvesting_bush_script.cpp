/*
 * Switches the volume off before counting, then swaps wheat for stubble.
 */
#include "farming/harvesting_bush_script.h"

#include "level/level_steps.h"

namespace furrow {

void Harvesting_BushScript::Work() {
  SwitchOffVolume();
  Count();
  level::Show(Bush);
  level::Hide(Wheat);
}

}  // namespace furrow
