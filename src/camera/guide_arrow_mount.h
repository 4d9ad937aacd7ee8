#pragma once
// Carries the guide arrow so the driver always sees it just over the roof of the vehicle being
// driven: on the line from the chase camera (its parent) to a point over the roof, part of the way
// along, so it stands in front of the vehicle and nothing of the vehicle can hide it, however low
// or close the framing. Its size grows with its distance from the camera, so it reads the same
// behind a lone tractor and behind a long machine.

#include "platform/core/behaviour.h"

namespace furrow {

class GuideArrowMount : public Behaviour {
 public:
  /// Height of the point aimed over, above the vehicle's top, metres.
  float clearance = 0.4f;
  /// Used when the vehicle has no look to measure, metres above its origin.
  float fallbackHeight = 3.5f;
  /// Share of the way from the camera to that point where the arrow floats.
  float nearShare = 0.55f;
  /// Size per metre between the camera and the arrow, within the bounds below.
  float scalePerMetre = 0.13f;
  float minScale = 0.3f;
  float maxScale = 2.2f;

  void LateUpdate() override;
};

}  // namespace furrow
