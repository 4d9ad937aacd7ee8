#pragma once
// How one vehicle drives. The game fills it from the tractor's data, so two tractors really feel
// different; the controller reads it every physics step, so changes apply at once.

namespace furrow {

struct VehicleSpec {
  /// Highest forward speed on flat ground, km/h.
  float topSpeed = 30.0f;
  /// Highest reverse speed, km/h.
  float reverseSpeed = 10.0f;
  /// Forward acceleration at full throttle in first gear on flat ground, m/s².
  float acceleration = 3.0f;
  /// Deceleration at full brake, m/s².
  float brakeDeceleration = 8.0f;
  /// Slowing without throttle (engine braking and rolling resistance), m/s².
  float coastDeceleration = 0.8f;
  /// Front wheel angle at full lock, degrees (lessened at speed).
  float maxSteerAngle = 35.0f;
  /// How fast the front wheels turn towards the asked angle, degrees per second.
  float steerSpeed = 120.0f;
  /// Tyre grip: the friction coefficient of the wheels on the ground (about 1 is a dry road).
  float grip = 1.5f;
  /// Forward gears of the automatic gearbox (at least 1).
  int gears = 4;
};

}  // namespace furrow
