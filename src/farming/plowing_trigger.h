#pragma once
// A ploughing cell: the machine passing shows the ploughed earth (the cell's own MeshRenderer,
// disabled by the scene) and counts one unit of field progress. No per-frame work.

#include "farming/field_cell.h"

namespace furrow {

class Plowing_Trigger : public FieldCell {
 private:
  void Work() override;
};

}  // namespace furrow
