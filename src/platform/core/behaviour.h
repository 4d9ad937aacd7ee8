#pragma once
// Game logic attached to an object: the engine calls its hooks in the order of docs/frame-order.md.
// Only the per-frame hooks a class overrides cost anything per frame.

#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace furrow {

class Collider;

class Behaviour : public Component {
 public:
  /// Once, before the first Update while active and enabled.
  virtual void Start() {}
  /// Every fixed step (0.02 s of game time), before the physics step.
  virtual void FixedUpdate() {}
  /// Every frame.
  virtual void Update() {}
  /// Every frame, after Update and the routines.
  virtual void LateUpdate() {}
  /// A collider entered a trigger on this object, or this object's collider entered a trigger.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// The same pair stopped touching, or one of them was switched off.
  virtual void OnTriggerExit(Collider& /*other*/) {}

  /// Runs a routine now until its first wait; it then belongs to this behaviour's object.
  void StartRoutine(Routine routine);
  /// Drops every routine this behaviour started.
  void StopAllRoutines();

  /// Which hooks this class overrides (set by AddComponent), so the frame skips the rest.
  struct Hooks {
    bool fixedUpdate = false, update = false, lateUpdate = false, start = false;
  };

 private:
  friend class World;
  friend class GameObject;
  bool started_ = false;
  Hooks hooks_;
};

}  // namespace furrow
