#pragma once
// A world's clock, written by its World once per frame and per fixed step. A fresh World starts
// with a fresh clock.

namespace furrow {

struct Clock {
  /// Seconds of game time this frame (the fixed step inside FixedUpdate).
  float deltaTime = 0.0f;
  /// Real seconds this frame, ignoring the time scale.
  float unscaledDeltaTime = 0.0f;
  /// Smoothed deltaTime.
  float smoothDeltaTime = 0.0f;
  /// Game time since start; stands still at time scale 0.
  double time = 0.0;
  /// Real time since start.
  double unscaledTime = 0.0;
  /// Game time of the current fixed step.
  double fixedTime = 0.0;
  /// Speed of game time: 1 normal, 0 paused.
  float timeScale = 1.0f;
  /// The physics step.
  float fixedDeltaTime = 0.02f;
  /// Frames run so far.
  int frameCount = 0;
  /// True while FixedUpdate and the physics step run.
  bool inFixedStep = false;
};

}  // namespace furrow
