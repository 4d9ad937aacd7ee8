#pragma once
// A harvesting cell: the machine passing cuts the wheat (Wheat hidden, the stubble in Bush shown)
// and counts; unlike the other cells it compares with the target after counting, on every entry,
// so the cut that reaches the target finishes the field. No per-frame work.

#include "farming/field_cell.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class Harvesting_BushScript : public FieldCell {
 public:
  Harvesting_BushScript() : FieldCell(Test::AfterEveryEntry) {}

  /// What remains after cutting, hidden until harvested.
  Ref<GameObject> Bush;
  /// The standing wheat.
  Ref<GameObject> Wheat;

 private:
  void Work() override;
};

}  // namespace furrow
