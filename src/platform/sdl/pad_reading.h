#pragma once
// A controller's raw readings as the game's pad axes: sticks and triggers with their dead zones
// cut out, and the sideways lean from the accelerometer. Pure arithmetic.

#include <cstdint>

namespace furrow {

class PadReading {
 public:
  /// Stick deflection (of full travel) that still reads as centred.
  static constexpr float kDeadZone = 0.2f;
  /// Trigger travel that still reads as released.
  static constexpr float kTriggerDeadZone = 0.08f;
  /// Sideways lean (radians) that reads as full tilt: 45 degrees, a comfortable turn of the wrists.
  static constexpr float kFullLean = 0.785398f;

  /// A raw SDL axis reading (-32768..32767) as [-1, 1].
  static float FromRaw(int16_t raw);
  /// `v` with the dead zone cut out and the rest stretched back to [-1, 1].
  static float DeadZone(float v, float zone = kDeadZone);
  /// A stick axis as the game reads it; `flip` turns SDL's down-positive y into up-positive.
  static float Stick(int16_t raw, bool flip = false);
  /// A trigger (SDL: 0..32767) as 0..1.
  static float Trigger(int16_t raw);
  /// The sideways lean, -1 (left side down) .. 1 (right side down), from an accelerometer reading
  /// in SDL's controller axes (x right, y up out of the face, z towards the player; at rest it
  /// reads gravity upwards). Pitching the controller towards or away from the player does not
  /// change it. 0 when the reading is too weak to tell (free fall, no data).
  static float Lean(float x, float y, float z);
};

}  // namespace furrow
