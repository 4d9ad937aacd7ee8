#pragma once
// The backend for headless runs and tests: plays nothing, but remembers what it was handed.

#include <cstddef>

#include "platform/audio/audio_backend.h"

namespace furrow {

class SilentAudioBackend : public AudioBackend {
 public:
  void Mix(const AudioMixState& state) override;

  /// Frames mixed so far.
  int framesMixed() const { return framesMixed_; }
  /// Sources handed over in the last frame.
  size_t lastSourceCount() const { return lastSourceCount_; }
  /// Whether the last frame was mixed under the listener pause.
  bool lastPaused() const { return lastPaused_; }

 private:
  int framesMixed_ = 0;
  size_t lastSourceCount_ = 0;
  bool lastPaused_ = false;
};

}  // namespace furrow
