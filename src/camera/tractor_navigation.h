#pragma once
// Owner of the tractor arrow object that the level shows and hides.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class TractorNavigation : public Behaviour {
 public:
  /// Set each time the object is enabled.
  static inline Ref<TractorNavigation> instance;

  /// The tractor arrow object.
  Ref<GameObject> Arrow;

  void OnEnable() override;
};

}  // namespace furrow
