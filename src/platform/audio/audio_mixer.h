#pragma once
// A named tree of mixer groups with a root called "Master". Sources route into a group; the
// group's volume (and those above it) scales everything routed there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer_group.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioMixer : public Object {
 public:
  /// A mixer with only its root group "Master".
  explicit AudioMixer(std::string name);
  ~AudioMixer() override;

  /// Name of the mixer.
  std::string name;

  /// The root group.
  AudioMixerGroup* master() const { return groups_.front().get(); }
  /// Adds a group under `parent` (the root when null or not of this mixer).
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  /// Every group, root first, in the order they were added.
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  /// Groups whose path ends with `path` on a '/' boundary, in the order they were added:
  /// "Driving" finds "Master/Driving" and "Master/Vehicle/Driving"; "Master/Driving" only the
  /// first; "Master" the root. Matching is exact and case-sensitive; an empty path finds every
  /// group. None found gives an empty list.
  std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view path) const;

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace furrow
