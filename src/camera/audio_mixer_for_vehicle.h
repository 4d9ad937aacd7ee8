#pragma once
// Routes a vehicle's sounds into the mixer's "Driving" group and mutes or unmutes them together.
// Sits on the vehicle: 0.2 s after it is created it collects the audio sources on its object and
// the active objects below, and points each at the first group matching "Driving". It hooks the
// vehicle's engine so that stopping the engine mutes the vehicle and starting it unmutes it
// (before the engine counts as running).

#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace furrow {

class VehicleController;

class AudioMixerForVehicle : public Behaviour {
 public:
  /// The component created last.
  static inline Ref<AudioMixerForVehicle> instance;

  /// The vehicle's audio sources, collected 0.2 s after creation (empty before).
  std::vector<Ref<AudioSource>> audioSource;

 private:
  /// Groups of `Mixer` matching "Driving"; only the first is used.
  std::vector<Ref<AudioMixerGroup>> group;

 public:
  /// The game's mixer.
  Ref<AudioMixer> Mixer;

  /// The mixer path the vehicle's sounds are routed into.
  static constexpr const char* kGroupPath = "Driving";

  /// Mutes every collected source (they keep playing silently).
  void PauseCarAudio();
  /// Unmutes every collected source.
  void ResumeCarAudio();
  /// Waits 0.2 s of game time, then collects and routes the sources.
  Routine FindAudioSources();

  /// The groups found for "Driving" (tests).
  const std::vector<Ref<AudioMixerGroup>>& groups() const { return group; }

  void Awake() override;
  void Start() override;

 private:
  /// Hooks the engine of the vehicle this component sits on, once.
  void HookEngine();

  bool engineHooked_ = false;
};

}  // namespace furrow
