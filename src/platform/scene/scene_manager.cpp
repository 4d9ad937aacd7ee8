/*
 * Queues scene loads and works through them at frame end, front of the queue first. Enqueue ties
 * each request to an operation the caller can poll, RunStep builds one slice with its root objects
 * hidden, and Activate unloads the old scenes and shows the new one. A step that throws a standard
 * exception leads to Abandon, which removes what was built. StartAt runs the same steps at once,
 * after dropping whatever was queued.
 */
#include "platform/services/diagnostics.h"
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

namespace {
// Progress an async load reaches when every step has run; the rest is the take-over.
constexpr float kBuiltProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Step builder) {
  std::vector<Step> steps;
  if (builder) steps.push_back(std::move(builder));
  RegisterScene(std::move(name), std::move(steps));
}

void SceneManager::RegisterScene(std::string name, std::vector<Step> steps) {
  // Calling an empty std::function throws, and blank steps would also skew the progress fraction.
  std::erase_if(steps, [](const Step& s) { return !s; });
  scenes_[std::move(name)] = Scene{std::move(steps)};
}

bool SceneManager::HasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& [name, scene] : scenes_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void SceneManager::SetSurvivorsBuilder(Step builder) { survivors_ = std::move(builder); }

void SceneManager::EnsureSurvivors() {
  if (survivorsBuilt_ || !survivors_) return;
  // Set before the builder runs, so a builder that itself calls EnsureSurvivors does not recurse.
  survivorsBuilt_ = true;
  world_.BeginBuild();
  survivors_(world_);
  world_.EndBuild();
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) { return Enqueue(name, false); }

AsyncOperation* SceneManager::LoadScene(std::string_view name) { return Enqueue(name, true); }

AsyncOperation* SceneManager::Enqueue(std::string_view name, bool whole) {
  // Operations are kept even when refused or finished, which is what keeps the returned pointers
  // valid.
  operations_.push_back(std::make_unique<AsyncOperation>(std::string(name)));
  AsyncOperation* op = operations_.back().get();
  auto it = scenes_.find(op->sceneName_);
  if (it == scenes_.end()) {
    std::string known;
    for (const std::string& n : sceneNames()) known += (known.empty() ? "" : ", ") + n;
    op->error_ = "no scene named \"" + op->sceneName_ + "\" (known: " + (known.empty() ? "none" : known) + ")";
    op->done_ = true;
    world_.diagnostics().Report("furrow: cannot load scene: " + op->error_);
    return op;
  }
  Load load;
  load.op = op;
  load.steps = it->second.steps;
  load.whole = whole;
  if (load.steps.empty()) op->progress_ = kBuiltProgress;  // nothing to build: ready to take over
  queue_.push_back(std::move(load));
  return op;
}

bool SceneManager::StartAt(std::string_view name) {
  AsyncOperation* op = Enqueue(name, true);
  if (op->failed()) return false;
  // Run it now; loads still queued would replace it later, so they are dropped.
  Load load = std::move(queue_.back());
  // Enqueue put this load last; taking it off first keeps it out of the loop that abandons the
  // others.
  queue_.pop_back();
  for (Load& dropped : queue_)
    Abandon(dropped, "load of \"" + dropped.op->sceneName_ + "\" dropped: the run restarted at \"" +
                         std::string(name) + "\"");
  queue_.clear();
  EnsureSurvivors();
  while (load.nextStep < load.steps.size())
    if (!RunStep(load)) return false;
  Activate(load);
  return true;
}

void SceneManager::EndFrame(World& /*world*/) {
  if (queue_.empty()) return;
  // A step may queue further loads while this reference is in use; push_back on a deque leaves
  // references to its elements valid.
  Load& load = queue_.front();
  if (load.whole) {
    while (load.nextStep < load.steps.size())
      if (!RunStep(load)) {
        queue_.pop_front();
        return;
      }
  } else if (load.nextStep < load.steps.size()) {
    // With three slices progress reads 0.3, 0.6 and 0.9 after three frames, and the scene takes
    // over on the fourth at the earliest.
    if (!RunStep(load)) queue_.pop_front();
    return;  // one slice a frame; the scene takes over on a later frame
  }
  // A load held here stays at the front, so those queued behind it wait too.
  if (!load.op->allowSceneActivation) return;
  Activate(load);
  queue_.pop_front();
}

bool SceneManager::RunStep(Load& load) {
  if (load.sceneId == 0) load.sceneId = world_.NewSceneId();
  const int previous = world_.activeScene();
  // New objects are told apart by index, which relies on the world appending them to its list.
  const size_t firstNew = world_.objects().size();
  world_.BeginBuild();
  world_.SetActiveScene(load.sceneId);
  std::string error;
  try {
    load.steps[load.nextStep](world_);
  } catch (const std::exception& e) {
    error = e.what();
  }
  world_.SetActiveScene(previous);
  // Hide the new roots before the build ends, so nothing of the unfinished scene wakes yet.
  const auto& objects = world_.objects();
  // Runs after a caught exception as well, so Abandon also finds the roots made by the failed
  // step. Children are skipped because they follow their root.
  for (size_t i = firstNew; i < objects.size(); ++i) {
    GameObject* o = objects[i].get();
    if (o->IsDestroyed() || o->parent() || o->sceneId() != load.sceneId) continue;
    load.roots.emplace_back(o);
    load.rootWasActive.push_back(o->activeSelf());
    o->SetActive(false);
  }
  world_.EndBuild();
  if (!error.empty()) {
    Abandon(load, "building scene \"" + load.op->sceneName_ + "\" failed: " + error);
    return false;
  }
  ++load.nextStep;
  // Exactly the built mark after the last slice: 0.9 * n / n can round a hair below it.
  load.op->progress_ = load.nextStep == load.steps.size()
                           ? kBuiltProgress
                           : kBuiltProgress * static_cast<float>(load.nextStep) / static_cast<float>(load.steps.size());
  return true;
}

void SceneManager::Activate(Load& load) {
  if (load.sceneId == 0) load.sceneId = world_.NewSceneId();  // a scene with no steps
  // Every other scene goes, except what survives loads.
  std::vector<int> old;
  // The ids are gathered first because unloading may change the list being walked.
  for (const auto& o : world_.objects()) {
    const GameObject* g = o.get();
    if (g->IsDestroyed() || g->parent() || g->survivesLoads() || g->sceneId() == load.sceneId) continue;
    if (std::find(old.begin(), old.end(), g->sceneId()) == old.end()) old.push_back(g->sceneId());
  }
  for (int id : old) world_.UnloadScene(id);
  world_.SetActiveScene(load.sceneId);
  // The whole scene is shown before the first Awake, and wakes in creation order.
  std::vector<GameObject*> shown;
  shown.reserve(load.roots.size());
  // A root that has since been destroyed yields null and is passed over; one its builder left
  // inactive stays hidden.
  for (size_t i = 0; i < load.roots.size(); ++i)
    if (GameObject* root = load.roots[i].Get(); root && load.rootWasActive[i]) shown.push_back(root);
  world_.ShowAsBuild(shown);
  activeName_ = load.op->sceneName_;
  ++loadCount_;
  load.op->progress_ = 1.0f;
  load.op->done_ = true;
}

void SceneManager::Abandon(Load& load, const std::string& why) {
  // Progress is left alone, so it still shows how far the load came. Removing the load from the
  // queue is up to the caller.
  for (const Ref<GameObject>& r : load.roots)
    if (GameObject* root = r.Get()) world_.DestroyImmediate(root);
  load.roots.clear();
  load.op->error_ = why;
  load.op->done_ = true;
  world_.diagnostics().Report("furrow: " + why + "; the current scene stays");
}

}  // namespace furrow
