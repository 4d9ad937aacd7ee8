#pragma once
// The level's registry of shared sound sources and clips.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;

class Sounds : public Behaviour {
 public:
  /// The live registry; set when it starts.
  static inline Ref<Sounds> instance;

  /// Music sources of the scene.
  Ref<AudioSource> BgMusic;
  Ref<AudioSource> Music;
  /// Effect sources; HighSFX plays the machine one-shots.
  Ref<AudioSource> LowSFX;
  Ref<AudioSource> HighSFX;
  /// Further clips of the registry.
  AudioClipPtr LevelComplete;
  AudioClipPtr OutOfFuel;
  /// Played once on HighSFX when a machine is hitched.
  AudioClipPtr MachineConnected;
  /// Played once on HighSFX when a machine is unhitched.
  AudioClipPtr MachineDetached;

  void Start() override;
};

}  // namespace furrow
