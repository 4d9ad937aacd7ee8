#pragma once
// Named scenes and the loads that replace one by another. A scene is a builder: a list of steps
// that create its objects. An async load runs one step per frame (progress 0 to 0.9), then, when
// activation is allowed, unloads the old scene (objects marked DontDestroyOnLoad stay) and wakes
// the new one as a whole. Added with world.AddSystem<SceneManager>(world).
//
// While a scene is still being built its top-level objects are kept inactive, so the running
// scene neither finds them nor runs them. When the scene takes over they are all shown at once
// and wake in creation order (World::ShowAsBuild), as if built in one go. A step that needs an
// object an earlier step made should keep a Ref in shared state or use
// World::Find(name, /*includeInactive=*/true).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/scene/async_operation.h"

namespace furrow {

class GameObject;
class World;

class SceneManager : public WorldSystem {
 public:
  /// One slice of a scene's building.
  using Step = std::function<void(World&)>;

  explicit SceneManager(World& world);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;


  /// Registers (or replaces) a scene built in one step.
  void RegisterScene(std::string name, Step builder);
  /// Registers (or replaces) a scene built in slices, one per frame of an async load.
  void RegisterScene(std::string name, std::vector<Step> steps);
  /// True when a scene of that name is registered.
  bool HasScene(std::string_view name) const;
  /// Registered names, sorted.
  std::vector<std::string> sceneNames() const;

  /// Builds the objects that survive loads as the first scene leaves them. Runs once per world:
  /// the first scene's builder calls EnsureSurvivors(), and StartAt() calls it for a run that
  /// skips the first scene.
  void SetSurvivorsBuilder(Step builder);
  /// Runs the survivors builder unless it already ran in this world.
  void EnsureSurvivors();

  /// Starts loading `name` in slices; poll the returned operation once a frame. The pointer
  /// stays valid as long as this manager. An unknown name logs an error and returns an
  /// operation that is already done and failed; nothing changes. Loads queue in call order.
  AsyncOperation* LoadSceneAsync(std::string_view name);
  /// Loads `name` whole at the end of this frame. An unknown name logs an error, changes nothing.
  AsyncOperation* LoadScene(std::string_view name);
  /// Builds the survivors, then `name`, right now (outside any frame): how a run starts.
  /// Loads still queued are dropped (their operations end as failed). Returns false, with a
  /// message on stderr, for an unknown scene or a builder that threw.
  bool StartAt(std::string_view name);

  /// Name of the scene that last took over; empty before the first.
  const std::string& activeSceneName() const { return activeName_; }
  /// A load is queued or running.
  bool loading() const { return !queue_.empty(); }
  /// Number of scenes that have taken over so far (the runner prints changes).
  int loadCount() const { return loadCount_; }

  /// Runs one slice of the current load, or lets a built scene take over.
  void EndFrame(World& world) override;

 private:
  struct Scene {
    std::vector<Step> steps;
  };
  struct Load {
    AsyncOperation* op = nullptr;
    std::vector<Step> steps;  // a copy, so re-registering a scene mid-load is harmless
    bool whole = false;  // a LoadScene: all steps in one frame
    size_t nextStep = 0;
    int sceneId = 0;
    std::vector<Ref<GameObject>> roots;  // top-level objects made so far, kept hidden
    std::vector<bool> rootWasActive;
  };

  AsyncOperation* Enqueue(std::string_view name, bool whole);
  bool RunStep(Load& load);
  void Activate(Load& load);
  void Abandon(Load& load, const std::string& why);

  World& world_;
  std::unordered_map<std::string, Scene> scenes_;
  std::deque<Load> queue_;
  std::deque<std::unique_ptr<AsyncOperation>> operations_;
  Step survivors_;
  bool survivorsBuilt_ = false;
  std::string activeName_;
  int loadCount_ = 0;
};

}  // namespace furrow
