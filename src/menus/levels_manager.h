#pragma once
// Creates the content of the chosen level when the level scene starts; a saved choice outside
// the levels plays the first one.

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace furrow {

class LevelsManager : public Behaviour {
 public:
  /// The live manager; set when the scene starts.
  static inline Ref<LevelsManager> instance;

  /// The content of each level; element i for level index i.
  std::vector<Prefab> Levels;
  /// Force the level given by TestLevel.
  bool Testing = false;
  /// Level index written to "SELECTEDLEVEL" when Testing is on.
  int32_t TestLevel = 0;

  void Awake() override;
  void Start() override;

 private:
  /// The saved level choice when it is one of Levels; otherwise 0, written back to the store.
  int32_t PlayedLevel();
};

}  // namespace furrow
