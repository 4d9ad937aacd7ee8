#pragma once
// Where the mix goes: the AudioSystem hands the backend the whole audible state once a frame, and
// the backend turns it into sound (OpenAL later; silence now). A backend keys its voices by
// AudioSource::audioId() and OneShot::id and drops voices that no longer appear.

#include <span>

#include "platform/core/math.h"

namespace furrow {

class AudioSource;
class AudioListener;

/// What a backend needs for one frame.
struct AudioMixState {
  /// The world's listener pause (AudioListener::paused).
  bool listenerPaused = false;
  /// The world's listener gain (AudioListener::volume).
  float listenerVolume = 1.0f;
  /// The listener in use (the last enabled one), or nullptr: then spatial sources sound as 2D.
  const AudioListener* listener = nullptr;
  /// Listener pose in world space (origin and identity without a listener).
  Vec3 listenerPosition;
  Quat listenerRotation;
  /// Every source that is playing, paused, or still sounding a one-shot. Read clip(), Gain(),
  /// pitch, mute, loop, time, isPlaying(), isPaused(), oneShots(), spatialBlend and its position.
  std::span<AudioSource* const> sources;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Called once per frame after the sources have advanced.
  virtual void Mix(const AudioMixState& state) = 0;
};

}  // namespace furrow
