#pragma once
// One finger on the screen, in window pixels (origin top-left, y down).

namespace furrow {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  /// Stays the same for one finger from Began to Ended.
  int fingerId = 0;
  float x = 0.0f, y = 0.0f;
  /// Movement since the last frame.
  float deltaX = 0.0f, deltaY = 0.0f;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace furrow
