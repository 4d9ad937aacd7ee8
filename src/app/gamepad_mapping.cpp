/*
 * Stateless conversion of raw controller readings into driving axes and the on-screen button to
 * click.
 */
#include "app/gamepad_mapping.h"

#include <algorithm>
#include <cmath>

namespace furrow {

// -32768 / 32767 falls just below -1, hence the lower clamp.
float GamepadMapping::FromRaw(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

float GamepadMapping::DeadZone(float v, float zone) {
  const float m = std::abs(v);
  if (m <= zone) return 0.0f;
  // Rescaling avoids a jump at the zone's edge: with zone 0.2, 0.6 gives 0.4 / 0.8 = 0.5.
  return std::copysign(std::min(1.0f, (m - zone) / (1.0f - zone)), v);
}

GamepadMapping::Drive GamepadMapping::Axes(const Analog& a) {
  Drive d;
  d.horizontal = DeadZone(a.leftX);
  const float throttle = DeadZone(std::max(a.rightTrigger, 0.0f), kTriggerDeadZone);
  const float brake = DeadZone(std::max(a.leftTrigger, 0.0f), kTriggerDeadZone);
  d.vertical = std::clamp(-DeadZone(a.leftY) + throttle - brake, -1.0f, 1.0f);
  // Tests each input, not the sum: equal throttle and brake cancel to 0 yet still count as active.
  d.active = d.horizontal != 0.0f || throttle != 0.0f || brake != 0.0f || DeadZone(a.leftY) != 0.0f;
  return d;
}

std::string_view GamepadMapping::ButtonFor(PadButton b, const Screen& s) {
  switch (b) {
    case PadButton::A: return s.instructionsUp ? "InstructionsNextBtn" : "EngineStartBtn";
    case PadButton::Start: return s.pausePanelUp ? "Resume" : "Pause";
    case PadButton::Other: break;
  }
  return {};
}

}  // namespace furrow
