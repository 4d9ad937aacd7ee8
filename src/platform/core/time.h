#pragma once
// The game clock, written by the World once per frame and per fixed step.

namespace furrow {

struct Time {
  /// Seconds of game time this frame (the fixed step inside FixedUpdate).
  static inline float deltaTime = 0.0f;
  /// Real seconds this frame, ignoring the time scale.
  static inline float unscaledDeltaTime = 0.0f;
  /// Smoothed deltaTime.
  static inline float smoothDeltaTime = 0.0f;
  /// Game time since start; stands still at time scale 0.
  static inline double time = 0.0;
  /// Real time since start.
  static inline double unscaledTime = 0.0;
  /// Game time of the current fixed step.
  static inline double fixedTime = 0.0;
  /// Speed of game time: 1 normal, 0 paused.
  static inline float timeScale = 1.0f;
  /// The physics step.
  static inline float fixedDeltaTime = 0.02f;
  /// Frames run so far.
  static inline int frameCount = 0;
  /// True while FixedUpdate and the physics step run.
  static inline bool inFixedStep = false;

  /// Back to a fresh clock (tests and a new World).
  static void Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace furrow
