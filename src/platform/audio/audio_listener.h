#pragma once
// The ears of the scene (normally on the camera), and the global listener pause that the game's
// sound switch and pause panel use: while paused every source holds its place and is silent.

#include "platform/core/component.h"

namespace furrow {

class AudioSystem;

class AudioListener : public Component {
 public:
  /// Global pause: sources keep their position and their time stops (except those that ignore it).
  static inline bool pause = false;
  /// Global output gain, 0..1.
  static inline float volume = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  ~AudioListener() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace furrow
