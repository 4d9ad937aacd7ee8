#pragma once
// A particle effect (dust, spray, seeds): emits along its forward axis at emissionRate per second
// while playing and moves its particles in game time. Particles live in a pool sized once to
// maxParticles, so steady emission allocates nothing; the renderer draws particles().

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/math.h"

namespace furrow {

class ParticleEmitter final : public Behaviour {
 public:
  struct Particle {
    /// World space (or local to the emitter when worldSpace is off).
    Vec3 position{};
    Vec3 velocity{};
    /// Seconds lived and seconds to live.
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color = Color::White();
  };

  /// Particles per second while playing.
  float emissionRate = 10.0f;
  /// Speed along the emit direction, m/s.
  float startSpeed = 5.0f;
  /// Seconds a particle lives.
  float startLifetime = 1.0f;
  /// Particle size in metres.
  float startSize = 0.1f;
  Color startColor = Color::White();
  /// Half-angle of the emission cone around forward, degrees (0 = a straight line).
  float spreadAngle = 25.0f;
  /// Multiple of world gravity (-9.81 m/s² on y) acting on particles.
  float gravityModifier = 0.0f;
  /// Particles stay where they were emitted when the emitter moves.
  bool worldSpace = true;
  /// Starts playing whenever the emitter becomes active and enabled.
  bool playOnAwake = true;
  /// Pool size: particles alive at once. Emission past it is dropped.
  int maxParticles = 1000;
  /// Seed of the emitter's own random numbers, so runs repeat.
  uint32_t seed = 12345;

  /// Starts emitting at emissionRate.
  void Play();
  /// Stops emitting; particles already out live on (all go at once with clearParticles).
  void Stop(bool clearParticles = false);
  bool isPlaying() const { return playing_; }
  /// Emits `count` particles now (playing or not), as far as the pool allows.
  void Emit(int count);
  /// Removes every particle.
  void Clear() { alive_ = 0; }

  /// Particles alive now.
  std::span<const Particle> particles() const { return {pool_.data(), alive_}; }
  size_t particleCount() const { return alive_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EnsurePool();
  float Random01();

  std::vector<Particle> pool_;
  size_t alive_ = 0;
  float emitAccumulator_ = 0.0f;
  uint32_t rng_ = 0;
  bool playing_ = false;
};

}  // namespace furrow
