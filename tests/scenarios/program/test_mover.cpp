#include "scenarios/program/test_mover.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"

namespace furrow {

void TestMover::Awake() { body_ = gameObject()->GetComponent<Rigidbody>(); }

void TestMover::FixedUpdate() {
  if (!Input(world()).GetKey(Key::W)) return;
  Transform& t = gameObject()->transform;
  // A kinematic body follows its transform, and the physics step moves its colliders with it.
  t.SetPosition(t.position() + Vec3::Forward() * (speed * world().time().deltaTime));
  if (Slider* s = distance.Get()) s->SetValue(t.position().z);
}

}  // namespace furrow
