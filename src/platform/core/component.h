#pragma once
// Something attached to a GameObject. Engine components (colliders, UI controls, audio sources)
// derive from this; game logic derives from Behaviour.

#include "platform/core/object.h"

namespace furrow {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  /// Switches the component; OnEnable/OnDisable follow when its object is active.
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Called once, when the component first becomes active (or at once if created active).
  virtual void Awake() {}
  /// Called each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Called each time it stops being active and enabled (and before destruction).
  virtual void OnDisable() {}
  /// Called when the component or its object is destroyed.
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace furrow
