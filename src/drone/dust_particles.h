#pragma once
// Dust raised from the ground under a hover engine, as much as the engine lifts.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class HoverEngine;
class ParticleEmitter;

class DustParticles : public Behaviour {
 public:
  /// The dust emitter.
  Ref<ParticleEmitter> Particles;
  /// The engine whose ground hit places the dust.
  Ref<HoverEngine> Engine;
  /// Emission rate at full lift, particles per second.
  float MaxEmission = 250.0f;
  /// Height of the emitter above the ground hit, along the ground normal, m.
  float DustHeightFudge = 0.5f;

  void Update() override;
};

}  // namespace furrow
