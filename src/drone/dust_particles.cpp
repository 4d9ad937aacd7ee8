#include "drone/dust_particles.h"

#include "drone/hover_engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/particle_emitter.h"

namespace furrow {

void DustParticles::Update() {
  ParticleEmitter* particles = Particles.Get();
  const HoverEngine* engine = Engine.Get();
  if (!particles || !engine) return;
  particles->emissionRate = MaxEmission * engine->Power();
  // Without ground the hit record is empty, so the emitter rests at the origin, emitting nothing.
  const RaycastHit hit = engine->Ground();
  Transform& t = particles->transform();
  t.SetPosition(hit.point + hit.normal * DustHeightFudge);
  t.LookAt(hit.point + hit.normal * 10.0f, Vec3::Up());
}

}  // namespace furrow
