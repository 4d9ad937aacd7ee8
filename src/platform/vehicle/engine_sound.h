#pragma once
// The engine's voice: plays the engine loop on an AudioSource while the engine runs, its pitch
// following the engine speed and its volume the pedal that drives. Stopping the engine does not
// stop the loop here; the vehicle's audio mixer mutes it, so a restart carries on where it was.
// Pitch and volume ease towards their goals so a gear change does not jump. Allocates nothing.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class VehicleController;

class EngineSound : public Behaviour {
 public:
  /// The engine followed; the controller on this object or above it when empty at start.
  Ref<VehicleController> vehicle;
  /// The source that plays the loop; the one on this object when empty at start.
  Ref<AudioSource> source;
  /// Pitch at idle and at the top of a gear.
  float idlePitch = 0.8f;
  float maxPitch = 1.9f;
  /// Volume with no pedal and with the pedal fully down.
  float idleVolume = 0.35f;
  float maxVolume = 0.8f;
  /// How fast pitch and volume follow the engine, per second.
  float response = 8.0f;

  /// Pitch for engine speed `rpm` (0..1; idle speed and below give idlePitch).
  float PitchFor(float rpm) const;
  /// Volume for a driving pedal at `pedal` (0..1).
  float VolumeFor(float pedal) const;

  void Start() override;
  void Update() override;
};

}  // namespace furrow
