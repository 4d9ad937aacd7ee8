#pragma once
// Test-scene behaviour: a kinematic box that drives forward while the w key is held and shows
// how far it has come on a slider.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Rigidbody;
class Slider;

class TestMover : public Behaviour {
 public:
  /// Metres a second while w is held.
  float speed = 4.0f;
  /// Shows the distance driven along z.
  Ref<Slider> distance;

  void Awake() override;
  void FixedUpdate() override;

 private:
  Ref<Rigidbody> body_;
};

}  // namespace furrow
