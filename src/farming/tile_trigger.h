#pragma once
// A tile cell: the machine passing counts one unit of field progress and the cell object,
// volume included, disappears. No per-frame work.

#include "platform/core/behaviour.h"

namespace furrow {

class Tile_Trigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
