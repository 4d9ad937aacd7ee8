#pragma once
// The level's view of the guide arrow over the vehicle: the level moves its goal as it advances.
// The camera's TractorArrow is this arrow; it registers here when it starts.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class GuideArrow : public Behaviour {
 public:
  /// The live arrow; set together with TractorArrow's own instance.
  static inline Ref<GuideArrow> live;

  /// The place pointed at; first the hitching point, then whatever the level sets.
  Ref<GameObject> target;
};

}  // namespace furrow
