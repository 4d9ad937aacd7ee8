/*
 * Joins a group's path once at construction, but recomputes its gain on each query by walking up
 * the parents.
 */
#include "platform/audio/audio_mixer_group.h"

#include <algorithm>

namespace furrow {

// path_ reads the member name, which is declared earlier and so already set. Changing name later
// leaves path_ as it was.
AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string groupName)
    : name(std::move(groupName)), mixer_(mixer), parent_(parent),
      path_(parent ? parent->path() + "/" + name : name) {}

float AudioMixerGroup::EffectiveVolume() const {
  float v = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_) {
    if (g->mute) return 0.0f;
    v *= std::clamp(g->volume, 0.0f, 1.0f);
  }
  return v;
}

}  // namespace furrow
