#pragma once
// Turns the drone, banks it into turns and levels it against gravity while it has ground.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class HoverEngine;
class Rigidbody;

class HoverOrientation : public Behaviour {
 public:
  /// Turn command, -1 to +1, +1 turns right; written every frame by HoverControl.
  float Turn = 0.0f;
  /// Yaw torque at full turn command, N·m.
  float MaxTorque = 2000.0f;
  /// Yaw-rate damping while there is no turn command, N·m per rad/s.
  float BrakingTorque = 1000.0f;
  /// Bank aimed at during a full turn, degrees.
  float RollOnTurns = 10.0f;
  /// Roll torque per degree of bank error while turning, N·m.
  float RollOnTurnsTorque = 20.0f;
  /// Roll torque per degree of roll while levelling, N·m.
  float RollCompensationTorque = 10.0f;
  /// Pitch torque per degree of pitch while levelling, N·m.
  float PitchCompensationTorque = 10.0f;
  /// Engines that must all have ground before levelling acts.
  std::vector<Ref<HoverEngine>> HoverEngines;

  /// Yaw torque for the turn command (or yaw braking without one) and the bank into the turn.
  void ApplyTurn();
  /// Pitch and roll torques back towards level, while every listed engine has ground.
  void Level();

  void Awake() override;
  void FixedUpdate() override;

 private:
  Rigidbody* body();
  Ref<Rigidbody> m_Body;
};

}  // namespace furrow
