/*
 * Keeps a mixer's group tree as a flat list in creation order, where a parent precedes its
 * children, and searches that list by path.
 */
#include "platform/audio/audio_mixer.h"

namespace furrow {

AudioMixer::AudioMixer(std::string mixerName) : name(std::move(mixerName)) {
  groups_.push_back(std::make_unique<AudioMixerGroup>(this, nullptr, "Master"));
}

AudioMixer::~AudioMixer() {
  // Children first, so no group outlives the one above it even for a moment.
  while (!groups_.empty()) groups_.pop_back();
}

AudioMixerGroup* AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent) {
  if (!parent || parent->mixer() != this) parent = master();
  groups_.push_back(std::make_unique<AudioMixerGroup>(this, parent, std::move(groupName)));
  return groups_.back().get();
}

std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path) const {
  std::vector<Ref<AudioMixerGroup>> found;
  for (const auto& g : groups_) {
    std::string_view full = g->path();
    // The character before a suffix match must be '/'. "Driving" in "Master/Driving" has it at 14
    // - 7 - 1 = 6, while "Master/TestDriving" has a 't' there and fails.
    bool match = path.empty() || full == path ||
                 (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/');
    if (match) found.emplace_back(g.get());
  }
  return found;
}

}  // namespace furrow
