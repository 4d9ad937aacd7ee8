/*
 * Turns the body's velocity into its local frame on each physics step and pushes back along each
 * axis in proportion to the speed there.
 */
#include "drone/side_dependent_drag.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

void SideDependentDrag::Awake() { m_Body = gameObject()->GetComponent<Rigidbody>(); }

void SideDependentDrag::FixedUpdate() {
  // Looked up again while empty, so a body added after Awake still gets its drag.
  if (!m_Body) m_Body = gameObject()->GetComponent<Rigidbody>();
  Rigidbody* b = m_Body.Get();
  if (!b) return;
  const Vec3 v = transform().InverseTransformDirection(b->velocity());
  // The mass factor makes the coefficients plain deceleration rates.
  b->AddRelativeForce(Vec3{v.x * DragCoeffs.x, v.y * DragCoeffs.y, v.z * DragCoeffs.z} * -b->mass);
}

}  // namespace furrow
