#pragma once
// A tile cell: the machine passing counts one unit of field progress and the cell object,
// volume included, disappears. No per-frame work.

#include "farming/field_cell.h"

namespace furrow {

class Tile_Trigger : public FieldCell {
 private:
  void Work() override;
};

}  // namespace furrow
