/*
 * Simulates particles in a fixed-size pool whose first alive_ entries are the living ones. Update
 * ages and moves those, then turns elapsed time into whole particles for Emit, so new ones first
 * move on the next frame.
 */
#include "platform/graphics/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

void ParticleEmitter::Play() { playing_ = true; }

void ParticleEmitter::Stop(bool clearParticles) {
  playing_ = false;
  emitAccumulator_ = 0.0f;
  if (clearParticles) Clear();
}

void ParticleEmitter::EnsurePool() {
  const size_t want = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool_.size() == want) return;
  pool_.resize(want);
  pool_.shrink_to_fit();
  // Shrinking the pool drops the particles past its new end.
  alive_ = std::min(alive_, want);
}

float ParticleEmitter::Random01() {
  // Xorshift never leaves zero, so a zero state or seed is replaced. The top 24 bits fit a float
  // exactly, giving 0 up to but not including 1.
  if (rng_ == 0) rng_ = seed ? seed : 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit(int count) {
  EnsurePool();
  if (count <= 0 || !gameObject()) return;
  const Transform& t = transform();
  const Quat rot = worldSpace ? t.rotation() : Quat::Identity();
  const Vec3 origin = worldSpace ? t.position() : Vec3{};
  const float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad;
  for (int n = 0; n < count && alive_ < pool_.size(); ++n) {
    // The root spreads directions outward, as a plain draw would crowd the axis: 0.25 gives half
    // the spread.
    const float theta = spread * std::sqrt(Random01());
    const float phi = 2.0f * kPi * Random01();
    const Vec3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    Particle& p = pool_[alive_++];
    p.position = origin;
    p.velocity = (rot * local) * startSpeed;
    p.age = 0.0f;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
  }
}

void ParticleEmitter::OnEnable() {
  EnsurePool();
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  playing_ = false;
  emitAccumulator_ = 0.0f;
  Clear();
}

void ParticleEmitter::Update() {
  const float dt = world().time().deltaTime;
  if (dt <= 0.0f) return;
  const Vec3 gravity{0.0f, -9.81f * gravityModifier * dt, 0.0f};
  for (size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, so the particle moved here is still updated this frame.
      p = pool_[--alive_];  // the last one takes its slot
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  emitAccumulator_ += std::max(emissionRate, 0.0f) * dt;
  // The fraction carries over: 10 per second for 0.25 s emits 2 and keeps 0.5.
  const float whole = std::floor(emitAccumulator_);
  emitAccumulator_ -= whole;
  Emit(static_cast<int>(std::min(whole, static_cast<float>(pool_.size()))));
}

}  // namespace furrow
