#pragma once
// The level's view of the object that carries the guide arrow, which the level shows on the way
// back. The camera's TractorNavigation is this holder; it registers here when it is enabled.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class GuideArrowHolder : public Behaviour {
 public:
  /// The live holder; set together with TractorNavigation's own instance.
  static inline Ref<GuideArrowHolder> live;

  /// The tractor arrow object.
  Ref<GameObject> Arrow;
};

}  // namespace furrow
