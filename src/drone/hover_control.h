#pragma once
// Turns the drone's four held buttons into its turn and throttle commands.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class HoverOrientation;
class MovementEngine;

class HoverControl : public Behaviour {
 public:
  /// The live controller, set when it is created, shown and started; the drone's touch buttons
  /// reach it here.
  static inline Ref<HoverControl> instance;

  /// Turn-left button held.
  bool LeftPressed = false;
  /// Turn-right button held.
  bool RightPressed = false;
  /// Accelerate button held.
  bool RacePressed = false;
  /// Brake button held.
  bool BreakPressed = false;
  /// Receives the turn command.
  Ref<HoverOrientation> Orientation;
  /// Receives the throttle command.
  Ref<MovementEngine> Movement;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace furrow
