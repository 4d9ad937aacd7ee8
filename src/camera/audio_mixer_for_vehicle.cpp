#include "camera/audio_mixer_for_vehicle.h"

#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

void AudioMixerForVehicle::Awake() {
  instance = this;
  StartRoutine(FindAudioSources());
  if (AudioMixer* mixer = Mixer.Get()) group = mixer->FindMatchingGroups(kGroupPath);
  HookEngine();
}

void AudioMixerForVehicle::Start() {
  // The vehicle's controller may have been added after this component outside a scene build.
  HookEngine();
}

void AudioMixerForVehicle::HookEngine() {
  if (engineHooked_) return;
  VehicleController* engine = gameObject()->GetComponentInParent<VehicleController>();
  if (!engine) return;
  engineHooked_ = true;
  // Both act on the registered instance, as the engine control of the driven vehicle expects.
  engine->engineStarting.Add(this, [](VehicleController&) {
    if (AudioMixerForVehicle* m = instance.Get()) m->ResumeCarAudio();
  });
  engine->engineStopped.Add(this, [](VehicleController&) {
    if (AudioMixerForVehicle* m = instance.Get()) m->PauseCarAudio();
  });
}

Routine AudioMixerForVehicle::FindAudioSources() {
  co_await Wait(0.2);
  std::vector<AudioSource*> found;
  gameObject()->GetComponentsInChildren(found);
  audioSource.assign(found.begin(), found.end());
  // Without a "Driving" group the sources keep their own output.
  if (group.empty()) co_return;
  for (Ref<AudioSource>& source : audioSource)
    if (AudioSource* s = source.Get()) s->outputAudioMixerGroup = group.front();
}

void AudioMixerForVehicle::PauseCarAudio() {
  for (Ref<AudioSource>& source : audioSource)
    if (AudioSource* s = source.Get()) s->mute = true;
}

void AudioMixerForVehicle::ResumeCarAudio() {
  for (Ref<AudioSource>& source : audioSource)
    if (AudioSource* s = source.Get()) s->mute = false;
}

}  // namespace furrow
