#pragma once
// The automatic gearbox: picks a gear from the road speed, gives the engine speed for the sound
// and the share of the engine's pull that reaches the wheels. Pure arithmetic, no allocation.

namespace furrow {

class Gearbox {
 public:
  /// Gear shown while reversing and while the engine is off.
  static constexpr int kReverse = -1;
  static constexpr int kNeutral = 0;
  /// Engine speed fraction at idle.
  static constexpr float kIdleRpm = 0.15f;
  /// Shift up when the engine passes this fraction of its range in the current gear.
  static constexpr float kShiftUp = 0.92f;
  /// Shift down when the next lower gear would run below this fraction.
  static constexpr float kShiftDown = 0.7f;

  /// Forward gears, top forward and top reverse speed (km/h). Keeps the current gear where it fits.
  void Configure(int gears, float topSpeed, float reverseSpeed);
  /// One physics step: `speed` is the road speed in km/h (unsigned), `reverse` the driving direction.
  void Update(float speed, bool reverse, bool engineOn, float throttle);

  /// -1 reverse, 0 neutral (engine off), 1..gears forward.
  int gear() const { return gear_; }
  /// Engine speed, 0 (stopped) to 1 (at the top of the gear's range).
  float rpm() const { return rpm_; }
  /// Share of the first gear's pull that the current gear delivers: 1 in first, less above.
  float pull() const;
  /// Highest speed of forward gear `g` (1..gears), km/h.
  float GearTopSpeed(int g) const;
  int gears() const { return gears_; }

 private:
  int gears_ = 4;
  float topSpeed_ = 30.0f;
  float reverseSpeed_ = 10.0f;
  int gear_ = kNeutral;
  float rpm_ = 0.0f;
};

}  // namespace furrow
