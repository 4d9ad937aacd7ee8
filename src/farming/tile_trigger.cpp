#include "farming/tile_trigger.h"

#include "platform/core/game_object.h"

namespace furrow {

// Hiding the object takes its volume with it, so the volume itself stays switched on.
void Tile_Trigger::Work() {
  Count();
  gameObject()->SetActive(false);
}

}  // namespace furrow
