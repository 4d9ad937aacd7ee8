#pragma once
// The on-screen steering wheel: turned by dragging round its centre, it springs back when let go.
// It carries (or adds) a Button, so the event system's hit test delivers the press; the drag then
// follows that pointer. Screen points are window pixels (top-left origin, y down).

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/vehicle/button_drag.h"

namespace furrow {

class RectTransform;

class SteeringWheel : public Behaviour, private ButtonDrag::Control {
 public:
  /// Operation name of the wheel's pointer-down and pointer-up actions.
  static constexpr const char* kOperation = "SteeringWheel";

  /// Wheel turn at full lock, degrees either way.
  float maxAngle = 180.0f;
  /// Spring-back speed once released, degrees per second.
  float returnSpeed = 540.0f;
  /// Turn the object's own rotation with the wheel, so it is drawn turned.
  bool rotateVisual = true;
  /// A mark on the rim, optional: set at the wheel's turn round its centre (at the top when
  /// straight), so the turn shows where rotation is not drawn (the interface draws none).
  Ref<RectTransform> grip;
  /// The mark's distance from the centre, in layout units.
  float gripRadius = 80.0f;

  /// Current turn, degrees (positive clockwise on screen).
  float angle() const { return angle_; }
  /// Steering asked for: -1 (full left) to 1 (full right).
  float steering() const { return maxAngle > 0.0f ? angle_ / maxAngle : 0.0f; }
  /// Being dragged.
  bool isHeld() const { return held_; }

  /// Grabs the wheel at `screenPoint`.
  void BeginDrag(Vec2 screenPoint) override;
  /// The grabbing pointer moved to `screenPoint`: the wheel turns by the angle it swept round the centre.
  void Drag(Vec2 screenPoint) override;
  /// Lets go; the wheel springs back.
  void EndDrag() override;
  /// The wheel's centre in window pixels (its rectangle's centre).
  Vec2 center() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaceGrip();
  /// A press with no pointer to tell grips the wheel's right of centre.
  Vec2 PressPoint() const override { return center() + Vec2{1, 0}; }

  ButtonDrag drag_;
  float angle_ = 0.0f;
  float grip_ = 0.0f;  // pointer angle round the centre at the last drag
  float shown_ = 0.0f;  // angle the visual was last turned to
  bool held_ = false;
};

}  // namespace furrow
