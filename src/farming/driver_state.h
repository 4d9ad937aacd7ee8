#pragma once
// The driver figure sitting in the vehicle: shows the one the save names.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class DriverState : public Behaviour {
 public:
  /// The live driver state; set when it starts.
  static inline Ref<DriverState> instance;

  /// Driver figures, all hidden by the scene; element i is farmer i.
  std::vector<Ref<GameObject>> Drivers;

  /// Shows the figure at "SelectedFarmer" (absent = 0); an index outside Drivers shows none.
  void ShowDriver();

  void Start() override;
};

}  // namespace furrow
