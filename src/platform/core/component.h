#pragma once
// Something attached to a GameObject. Engine components (colliders, UI controls, audio sources)
// derive from this; game logic derives from Behaviour.

#include <type_traits>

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
  /// Whether this component was made as a T (a class nothing derives from): compares one pointer
  /// where a dynamic_cast that fails compares type names, for walks over a whole scene.
  template <class T>
  bool Is() const {
    static_assert(std::is_final_v<T>, "a class with subclasses needs a dynamic_cast");
    return madeAs_ == KindOf<T>();
  }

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
  // One address per class, the same in every file that asks.
  template <class T>
  static const void* KindOf() {
    static constexpr char kKind = 0;
    return &kKind;
  }
  GameObject* owner_ = nullptr;
  const void* madeAs_ = nullptr;  // the class AddComponent made it as
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace furrow
