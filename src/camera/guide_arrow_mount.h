#pragma once
// Carries the guide arrow over the roof of the vehicle being driven, where the driver's eye is
// already on the screen: the chase camera looks at the vehicle, so the arrow is never hidden
// behind it, whatever the framing.

#include "platform/core/behaviour.h"

namespace furrow {

class GuideArrowMount : public Behaviour {
 public:
  /// Clearance between the vehicle's top and the arrow, metres.
  float clearance = 0.6f;
  /// Used when the vehicle has no look to measure, metres above its origin.
  float fallbackHeight = 3.5f;
  /// Size per metre between the camera (the parent) and the arrow, so it reads the same on screen
  /// in the close framing of a lone tractor and the wide one behind a hitched machine.
  float scalePerMetre = 0.13f;
  float minScale = 0.7f;
  float maxScale = 2.2f;

  void LateUpdate() override;
};

}  // namespace furrow
