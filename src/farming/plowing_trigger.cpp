#include "farming/plowing_trigger.h"

#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace furrow {

// Counted first; the volume goes off last, once the earth shows.
void Plowing_Trigger::Work() {
  Count();
  if (auto* earth = gameObject()->GetComponent<MeshRenderer>()) earth->SetEnabled(true);
  SwitchOffVolume();
}

}  // namespace furrow
