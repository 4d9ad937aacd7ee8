#include "platform/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/gearbox.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

float EngineSound::PitchFor(float rpm) const {
  // The gearbox never drops below idle while running; idle is where the low pitch belongs.
  const float load = std::clamp((rpm - Gearbox::kIdleRpm) / (1.0f - Gearbox::kIdleRpm), 0.0f, 1.0f);
  return idlePitch + (maxPitch - idlePitch) * load;
}

float EngineSound::VolumeFor(float pedal) const {
  return idleVolume + (maxVolume - idleVolume) * std::clamp(pedal, 0.0f, 1.0f);
}

void EngineSound::Start() {
  if (!vehicle) vehicle = gameObject()->GetComponentInParent<VehicleController>();
  if (!source) source = gameObject()->GetComponent<AudioSource>();
  if (AudioSource* s = source.Get()) {
    s->pitch = idlePitch;
    s->volume = idleVolume;
  }
}

void EngineSound::Update() {
  VehicleController* engine = vehicle.Get();
  AudioSource* s = source.Get();
  if (!engine || !s || !engine->isEngineOn()) return;
  if (!s->isPlaying()) {
    // First start, or the vehicle was hidden and shown again: the loop begins at idle.
    s->loop = true;
    s->pitch = idlePitch;
    s->Play();
  }
  // Backing up is driven by the brake pedal; forward by the throttle.
  const float pedal = engine->isReversing() ? engine->brake : engine->throttle;
  const float t = 1.0f - std::exp(-response * world().time().deltaTime);
  s->pitch += (PitchFor(engine->rpm()) - s->pitch) * t;
  s->volume += (VolumeFor(pedal) - s->volume) * t;
}

}  // namespace furrow
