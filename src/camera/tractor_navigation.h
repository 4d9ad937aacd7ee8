#pragma once
// Owner of the tractor arrow object that the level shows and hides.

#include "level/guide_arrow_holder.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class TractorNavigation : public GuideArrowHolder {
 public:
  /// Set each time the object is enabled.
  static inline Ref<TractorNavigation> instance;

  void OnEnable() override;
};

}  // namespace furrow
