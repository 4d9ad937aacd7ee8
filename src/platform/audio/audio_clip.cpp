/*
 * Builds mono clips with a positive sample rate and derives their duration.
 */
#include "platform/audio/audio_clip.h"

namespace furrow {

AudioClip::AudioClip(std::string clipName, std::vector<float> clipSamples, int rate)
    : name(std::move(clipName)), samples(std::move(clipSamples)), sampleRate(rate > 0 ? rate : 44100) {}

float AudioClip::length() const {
  // sampleRate is public, so zero can still arrive here.
  return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
}

}  // namespace furrow
