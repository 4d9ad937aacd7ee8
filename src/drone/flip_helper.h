#pragma once
// Puts the drone back on its feet when it has lain on its side or back for too long.

#include "platform/core/behaviour.h"

namespace furrow {

class FlipHelper : public Behaviour {
 public:
  /// How long the up axis may point at or below the horizontal before the drone is righted, s.
  float MaxFlippedTime = 5.0f;

  void Update() override;

 private:
  float m_LastTimeUp = 0.0f;
};

}  // namespace furrow
