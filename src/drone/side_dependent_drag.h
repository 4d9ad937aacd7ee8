#pragma once
// Linear drag at its own rate along each of the body's axes (slides little, climbs little,
// glides forward).

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace furrow {

class Rigidbody;

class SideDependentDrag : public Behaviour {
 public:
  /// Drag rates along the body's local right, up and forward axes, 1/s.
  Vec3 DragCoeffs;

  void Awake() override;
  void FixedUpdate() override;

 private:
  Ref<Rigidbody> m_Body;
};

}  // namespace furrow
