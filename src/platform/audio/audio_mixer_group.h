#pragma once
// One group of a mixer: a named gain stage whose volume multiplies that of every group above it.
// Groups are owned by their AudioMixer; sources point at them through Ref<AudioMixerGroup>.

#include <string>

#include "platform/core/object.h"

namespace furrow {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name);

  /// The group's own name ("Driving").
  std::string name;
  /// Linear gain of this group, 0..1 (values outside are clamped when mixed).
  float volume = 1.0f;
  /// Silences the group and everything below it.
  bool mute = false;

  /// The group above, or nullptr for the mixer's root.
  AudioMixerGroup* parent() const { return parent_; }
  /// The mixer that owns this group.
  AudioMixer* mixer() const { return mixer_; }
  /// Names from the root down, joined with '/' ("Master/Driving").
  const std::string& path() const { return path_; }
  /// Product of the clamped volumes of this group and all above it; 0 when any of them is muted.
  float EffectiveVolume() const;

 private:
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  std::string path_;
};

}  // namespace furrow
