#pragma once
// Owns every scene object and runs the frame in the order written in docs/frame-order.md.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/vec2.h"
#include "platform/core/world_system.h"

namespace furrow {

class AppServices;
class Diagnostics;
class Store;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Different for every world made in this process, even one made where another was.
  uint64_t id() const { return id_; }

  /// A new object at the origin, in the scene being built (or the active scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Removes the object and everything below it at the end of the frame.
  void Destroy(GameObject* object);
  /// Removes one component at the end of the frame.
  void Destroy(Component* component);
  /// Removes at once (scene unloads, tests).
  void DestroyImmediate(GameObject* object);

  /// Active object by name; with two of one name, the one in the newest scene wins.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  /// Changes whenever an object or component is added or removed, an object goes active or
  /// inactive in the hierarchy, or is moved to another parent: what walks the whole scene (the
  /// renderer's gathering) can keep its last result while this stays the same.
  uint64_t structureVersion() const { return structureVersion_; }
  /// Every object alive now, in creation order (including inactive ones).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Every live component of type T in creation order.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) out.push_back(t);
    }
  }

  /// Wakes nothing until EndBuild: every object created between the two gets Awake/OnEnable
  /// together, in creation order, so a whole scene is awake before anything starts. Nests.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  /// Shows hidden top-level objects as one build (a scene made in slices over several frames):
  /// all of them are active before the first Awake, and everything below them wakes in creation
  /// order, as if the whole scene had been built between one BeginBuild and EndBuild.
  void ShowAsBuild(const std::vector<GameObject*>& roots);

  /// Scene bookkeeping: objects are created into the active scene id.
  int activeScene() const { return activeScene_; }
  int NewSceneId() { return ++lastSceneId_; }
  void SetActiveScene(int id) { activeScene_ = id; }
  /// Destroys at once every object of the scene that does not survive loads.
  void UnloadScene(int id);

  /// Runs one frame of `realDt` real seconds (scaled by time().timeScale for game time).
  void Tick(float realDt);
  /// This world's clock: read by everything in it, its time scale set by the game.
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }

  /// The size of the screen the UI is laid out for, in window pixels: the window (or a
  /// headless run) sets it on its world.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  /// The save store everything in this world reads and writes (not owned: the program or the
  /// test keeps it alive longer than the world). Throws std::logic_error when none is set, so a
  /// missing setup fails loudly instead of playing on a throwaway store.
  Store& store() const;
  void SetStore(Store* store) { store_ = store; }
  bool hasStore() const { return store_ != nullptr; }
  /// What the game asks of the device (quality, sleep, links, quitting); not owned, and
  /// std::logic_error when none is set, like the store.
  AppServices& appServices() const;
  void SetAppServices(AppServices* services) { appServices_ = services; }
  bool hasAppServices() const { return appServices_ != nullptr; }

  /// Where what goes wrong while the game goes on is reported (Debug::Log and the systems that
  /// are given nothing else): stderr, each line stamped with this world's game time, unless a
  /// program or a test sets its own (not owned; nullptr restores stderr).
  Diagnostics& diagnostics() const;
  void SetDiagnostics(Diagnostics* diagnostics) { diagnostics_ = diagnostics; }

  /// Engine services driven by the frame; the World owns them.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    static_cast<WorldSystem&>(ref).world_ = this;
    systemsByType_[std::type_index(typeid(T))] = s.get();
    systems_.push_back(std::move(s));
    ref.Added(*this);
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// State an engine module keeps per world without frame hooks (the enabled cameras, say),
  /// made on first use and gone with the world.
  template <class T>
  T& Local() const {
    std::shared_ptr<void>& slot = locals_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  /// Number of live routines (tests and benchmarks).
  size_t routineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;

  struct RoutineEntry {
    Routine::Handle handle;
    Behaviour* owner;
    bool dead;
  };

  void Register(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c, bool fromHierarchy);
  void Wake(GameObject* o);
  void RunStarts();
  void RunRoutines();
  void StartRoutine(Behaviour* owner, Routine r);
  void StopRoutines(Behaviour* owner);
  void DestroyNow(GameObject* o);
  void FlushDestroyed();
  void Compact(std::vector<Behaviour*>& list);

  void Resume(Routine::Handle h);

  Clock clock_;
  Store* store_ = nullptr;
  AppServices* appServices_ = nullptr;
  Diagnostics* diagnostics_ = nullptr;
  std::unique_ptr<Diagnostics> stampedStderr_;
  Vec2 screenSize_{1280, 720};
  mutable std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
  std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_, pendingStart_;
  std::vector<GameObject*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<RoutineEntry> routines_;
  std::vector<GameObject*> destroyScratch_;
  std::vector<Component*> destroyComponentsScratch_;
  std::vector<Behaviour*> startScratch_;
  uint64_t nextSerial_ = 1;
  uint64_t id_ = 0;
  uint64_t structureVersion_ = 0;
  int buildDepth_ = 0;
  int activeScene_ = 0;
  int lastSceneId_ = 0;
  bool listsDirty_ = false;
  bool startsDirty_ = false;
  bool resumingRoutines_ = false;
  double fixedAccumulator_ = 0.0;
};

}  // namespace furrow
