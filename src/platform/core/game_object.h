#pragma once
// A scene object: name, tag, layer, activation, a parent and children, a Transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace furrow {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer, 0..31.
  int layer = 0;
  Transform transform{this};

  World& world() const { return *world_; }
  /// Scene this object belongs to (children follow their parent's scene).
  int sceneId() const { return sceneId_; }
  /// Creation serial: objects created earlier have smaller numbers.
  uint64_t serial() const { return serial_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Show or hide: runs OnEnable/OnDisable of the components below that change state.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents without keeping the world pose (Transform::SetParent keeps it).
  void SetParentObject(GameObject* parent);
  /// Depth-first search below this object (not itself) by name; nullptr when absent.
  GameObject* FindChild(std::string_view name, bool includeInactive = true) const;

  /// Adds a component; it is woken at once unless the object is inactive or a scene is being built.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->madeAs_ = Component::KindOf<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      Behaviour::Hooks h;
      h.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
      h.update = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
      h.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
      h.start = !std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>;
      raw->hooks_ = h;
    }
    Attach(std::move(c));
    return raw;
  }

  /// First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) return t;
    return nullptr;
  }
  /// First T on this object or below it (active objects only unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it, in depth-first order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) out.push_back(t);
    for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  /// First T in the nearest ancestor (or self) that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Marks the object to survive scene loads (only top-level objects can).
  void DontDestroyOnLoad();
  bool survivesLoads() const { return survivesLoads_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool parentActive);

  World* world_;
  int sceneId_ = 0;
  uint64_t serial_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoads_ = false;
  bool awaitingWake_ = false;  // created inside a build; woken at EndBuild
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace furrow
