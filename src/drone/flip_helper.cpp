#include "drone/flip_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

void FlipHelper::Update() {
  const float now = static_cast<float>(world().time().time);
  Transform& t = transform();
  if (t.up().y > 0.0f) {
    m_LastTimeUp = now;
    return;
  }
  if (now - m_LastTimeUp <= MaxFlippedTime) return;
  // A direct move, not a force; the heading stays, velocities too.
  t.SetPosition(t.position() + Vec3{0.0f, 2.0f, 0.0f});
  t.SetRotation(Quat::Euler(0.0f, t.eulerAngles().y, 0.0f));
}

}  // namespace furrow
