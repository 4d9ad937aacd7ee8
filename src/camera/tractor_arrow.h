#pragma once
// The guide arrow over the vehicle: turns to point at the place where the next task waits. Other
// behaviours move its target as the level advances.

#include "level/guide_arrow.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class TractorArrow : public GuideArrow {
 public:
  /// The live tractor arrow; set when it starts.
  static inline Ref<TractorArrow> instance;

  /// Degrees the arrow's point dips below level (set in the scene): the chase camera sits about
  /// as high as the arrow floats, and a level arrow pointing straight ahead shows it only an edge.
  float noseDown = 0.0f;

  void Start() override;
  void Update() override;

 private:
  /// The hitching point is taken once the level script registers, if it had not when we started.
  bool awaitingFirstTarget_ = false;
};

}  // namespace furrow
