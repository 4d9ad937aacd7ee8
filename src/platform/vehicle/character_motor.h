#pragma once
// Walks the farmer: turns towards the asked direction and walks at `walkSpeed`, keeping to the
// ground. Input comes from the on-screen joystick, the "Horizontal"/"Vertical" axes (keys,
// overrides), a controller's left stick and `moveInput` set by code, whichever pushes hardest.
// The axes and the stick walk only while the farmer's controls are on screen, and then claim the
// movement axes from menu navigation. Directions are relative to `viewCamera`'s heading when one
// is set, else to the world (x right, z forward).
//
// With a dynamic Rigidbody on the object (a capsule body with frozen rotation) it sets the body's
// walking velocity and lets gravity and contacts do the rest. Without one, or with a kinematic
// body, it moves the transform and follows the ground found by a downward ray.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/physics/layer_mask.h"

namespace furrow {

class GameObject;
class Joystick;

class CharacterMotor : public Behaviour {
 public:
  /// Walking speed at a full push, m/s.
  float walkSpeed = 3.5f;
  /// Turning speed towards the walking direction, degrees per second.
  float turnSpeed = 540.0f;
  /// How far below the feet the ground still counts as under them, metres.
  float groundProbe = 0.3f;
  /// Layers that count as ground.
  uint32_t groundMask = LayerMask::kEverything;
  /// The on-screen stick (optional).
  Ref<Joystick> joystick;
  /// The axes and the controller's left stick drive too (while `controls` is shown).
  bool useAxes = true;
  /// The farmer's on-screen controls: the axes and the stick walk only while this object is
  /// shown. When not set, the joystick's object stands for it; with neither, they always walk.
  Ref<GameObject> controls;
  /// Walk relative to this object's heading (the follow camera), when set.
  Ref<GameObject> viewCamera;
  /// Push asked by code (x right, y forward, length up to 1); stays until changed.
  Vec2 moveInput;

  /// Ground under the feet after the last step.
  bool isGrounded() const { return grounded_; }
  /// Walking velocity of the last step, m/s (vertical part included on the kinematic path).
  Vec3 velocity() const { return velocity_; }
  /// The farmer's controls are on screen (the axes and the stick walk).
  bool controlsShown() const;

  void FixedUpdate() override;
  /// Claims the movement axes every frame the controls are shown (a frame may run no step).
  void Update() override;

 private:
  Vec2 Push() const;
  Vec3 FeetOffset() const;
  bool ProbeGround(const Vec3& feet, float& groundY) const;

  Vec3 velocity_;
  float fallSpeed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace furrow
