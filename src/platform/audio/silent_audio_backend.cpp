/*
 * Plays nothing; counts the mixes and keeps the latest source count and pause flag.
 */
#include "platform/audio/silent_audio_backend.h"

namespace furrow {

void SilentAudioBackend::Mix(const AudioMixState& state) {
  ++framesMixed_;
  lastSourceCount_ = state.sources.size();
  lastPaused_ = state.listenerPaused;
}

}  // namespace furrow
