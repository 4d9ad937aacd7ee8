#include "platform/vehicle/gearbox.h"

#include <algorithm>

namespace furrow {

void Gearbox::Configure(int gears, float topSpeed, float reverseSpeed) {
  gears_ = std::max(1, gears);
  topSpeed_ = std::max(0.1f, topSpeed);
  reverseSpeed_ = std::max(0.1f, reverseSpeed);
  if (gear_ > gears_) gear_ = gears_;
}

float Gearbox::GearTopSpeed(int g) const {
  g = std::clamp(g, 1, gears_);
  return topSpeed_ * static_cast<float>(g) / static_cast<float>(gears_);
}

float Gearbox::pull() const {
  if (gear_ <= 1 || gears_ <= 1) return 1.0f;
  // Higher gears trade pull for speed: the top gear keeps three quarters of first gear's pull.
  return 1.0f - 0.25f * static_cast<float>(gear_ - 1) / static_cast<float>(gears_ - 1);
}

void Gearbox::Update(float speed, bool reverse, bool engineOn, float throttle) {
  if (!engineOn) {
    gear_ = kNeutral;
    rpm_ = 0.0f;
    return;
  }
  float range;
  if (reverse) {
    gear_ = kReverse;
    range = reverseSpeed_;
  } else {
    if (gear_ < 1) gear_ = 1;
    while (gear_ < gears_ && speed > kShiftUp * GearTopSpeed(gear_)) ++gear_;
    while (gear_ > 1 && speed < kShiftDown * GearTopSpeed(gear_ - 1)) --gear_;
    range = GearTopSpeed(gear_);
  }
  // A standing engine still revs a little with the pedal down.
  float load = std::max(std::clamp(speed / range, 0.0f, 1.0f), 0.3f * std::clamp(throttle, 0.0f, 1.0f));
  rpm_ = kIdleRpm + (1.0f - kIdleRpm) * load;
}

}  // namespace furrow
