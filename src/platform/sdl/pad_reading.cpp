#include "platform/sdl/pad_reading.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float PadReading::FromRaw(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

float PadReading::DeadZone(float v, float zone) {
  const float m = std::abs(v);
  if (m <= zone) return 0.0f;
  return std::copysign(std::min(1.0f, (m - zone) / (1.0f - zone)), v);
}

float PadReading::Stick(int16_t raw, bool flip) {
  const float v = DeadZone(FromRaw(raw));
  return flip ? -v : v;
}

float PadReading::Trigger(int16_t raw) { return DeadZone(std::max(0.0f, FromRaw(raw)), kTriggerDeadZone); }

float PadReading::Lean(float x, float y, float z) {
  // Under a quarter of gravity the controller is being thrown about, not held.
  constexpr float kWeakest = 2.5f;
  const float upright = std::sqrt(y * y + z * z);
  if (!std::isfinite(x) || !std::isfinite(upright) || std::hypot(x, upright) < kWeakest) return 0.0f;
  // Leaning right turns the controller's x axis downwards, so "up" reads negative along it.
  const float roll = std::atan2(-x, upright);
  return std::clamp(roll / kFullLean, -1.0f, 1.0f);
}

}  // namespace furrow
