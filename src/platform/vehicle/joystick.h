#pragma once
// The on-screen joystick of the walking farmer: dragging from its centre pushes the stick, up to
// `radius`; letting go centres it. It carries (or adds) a Button so the event system delivers the
// press, then follows that pointer. Screen points are window pixels (top-left origin, y down).

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/vehicle/button_drag.h"

namespace furrow {

class RectTransform;

class Joystick : public Behaviour, private ButtonDrag::Control {
 public:
  /// Operation name of the stick's pointer-down and pointer-up actions.
  static constexpr const char* kOperation = "Joystick";

  /// How far the stick travels, canvas reference units.
  float radius = 80.0f;
  /// Pushes shorter than this share of the radius read as centred.
  float deadZone = 0.1f;
  /// The knob drawn at the stick's position (optional).
  Ref<RectTransform> handle;

  /// The push: x right, y up, length 0..1.
  Vec2 value() const { return value_; }
  bool isHeld() const { return held_; }

  /// Grabs the stick; the push is measured from its centre.
  void BeginDrag(Vec2 screenPoint) override;
  void Drag(Vec2 screenPoint) override;
  /// Lets go; the stick centres.
  void EndDrag() override;
  /// The stick's centre in window pixels (its rectangle's centre).
  Vec2 center() const;

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetValue(Vec2 v);
  float RadiusPixels() const;

  /// A press with no pointer to tell begins at the centre.
  Vec2 PressPoint() const override { return center(); }

  ButtonDrag drag_;
  Vec2 value_;
  bool held_ = false;
};

}  // namespace furrow
