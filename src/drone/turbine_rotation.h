#pragma once
// Spins a rotor model at a speed that follows its engine's lift or the throttle.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class HoverEngine;
class MovementEngine;

class TurbineRotation : public Behaviour {
 public:
  /// Optional: its lift drives the rotor.
  Ref<furrow::HoverEngine> HoverEngine;
  /// Optional: its throttle command drives the rotor.
  Ref<furrow::MovementEngine> MoveEngine;
  /// Rotor speed at rest, revolutions per minute.
  float MinRPM = 0.0f;
  /// Rotor speed at full load, revolutions per minute.
  float MaxRPM = 0.0f;

  void Update() override;
};

}  // namespace furrow
