/*
 * Runs the lifetime of scene objects and the order of a frame. Creating objects and registering
 * components fills lists that Tick walks through starts, fixed steps, updates, routines and late
 * updates. Destruction has two stages: DestroyNow runs the hooks, detaches and marks, while
 * FlushDestroyed frees the memory at the end of the frame, so raw pointers in the lists stay valid
 * until then. The per-frame loops over behaviours go by index, because the game code they call may
 * append to the same list.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "platform/services/diagnostics.h"

namespace furrow {

Store& World::store() const {
  if (store_ == nullptr) throw std::logic_error("no save store in this world: call World::SetStore before using the game state");
  return *store_;
}

namespace {

// stderr, each line stamped with the world's game time.
class StampedStderr : public Diagnostics {
 public:
  explicit StampedStderr(const Clock& clock) : clock_(clock) {}
  void Report(std::string_view line) override {
    // The precision argument must be an int, and it is needed because a string_view need not end
    // in a null.
    std::fprintf(stderr, "[%9.3f] %.*s\n", clock_.time, static_cast<int>(line.size()), line.data());
  }

 private:
  const Clock& clock_;
};

}  // namespace

Diagnostics& World::diagnostics() const { return diagnostics_ ? *diagnostics_ : *stampedStderr_; }

AppServices& World::appServices() const {
  if (appServices_ == nullptr) throw std::logic_error("no app services in this world: call World::SetAppServices first");
  return *appServices_;
}

// clock_ is declared before stampedStderr_, so it is built before this reference is taken and
// destroyed after the reporter that holds it.
World::World() : stampedStderr_(std::make_unique<StampedStderr>(clock_)) {
  // Shared by all worlds and atomic, so worlds made on different threads still get distinct ids.
  static std::atomic<uint64_t> made{0};
  id_ = ++made;
  activeScene_ = NewSceneId();
}

World::~World() {
  // Tear down in reverse creation order so children go before parents.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (!(*it)->IsDestroyed() && !(*it)->parent()) DestroyNow(it->get());
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  objects_.clear();
  // Systems go after the objects, so an OnDisable or OnDestroy run above can still reach them
  // through GetSystem.
  systems_.clear();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = o.get();
  // Serials only grow, which lets ShowAsBuild recover creation order by sorting on them.
  raw->serial_ = nextSerial_++;
  ++structureVersion_;
  raw->sceneId_ = activeScene_;
  objects_.push_back(std::move(o));
  if (parent) raw->SetParentObject(parent);
  // During a build the flag makes Register and Wake hold back; EndBuild clears it and wakes the
  // object.
  if (buildDepth_ > 0) {
    raw->awaitingWake_ = true;
    pendingWake_.push_back(raw);
  }
  return raw;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Only the outermost call wakes: at depth 2 the first leaves 1 and returns, the second reaches 0
  // and goes on. A call at depth 0 does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Objects created while waking (by an Awake) are woken as they are created.
  std::vector<GameObject*> batch;
  // Emptying the member list first lets a build begun inside an Awake gather its own batch instead
  // of growing the one being walked.
  batch.swap(pendingWake_);
  // Every flag is cleared before the first Awake, so an Awake that touches a later object of the
  // batch does not find it still held back.
  for (GameObject* o : batch) o->awaitingWake_ = false;
  for (GameObject* o : batch)
    if (!o->IsDestroyed() && o->activeInHierarchy()) Wake(o);
}

void World::ShowAsBuild(const std::vector<GameObject*>& roots) {
  BeginBuild();
  std::vector<GameObject*> batch;
  std::vector<GameObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The flag also marks what this walk has already taken, so an object reached from two roots is
    // queued once.
    if (o->IsDestroyed() || o->awaitingWake_) continue;
    o->awaitingWake_ = true;
    batch.push_back(o);
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  // The stack takes the last child first, so a visit order of 1, 5, 3 has to be sorted back to 1,
  // 3, 5.
  std::sort(batch.begin(), batch.end(), [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  pendingWake_.insert(pendingWake_.end(), batch.begin(), batch.end());
  for (GameObject* r : roots)
    if (!r->IsDestroyed()) r->SetActive(true);  // wakes nothing yet: each object awaits EndBuild
  EndBuild();
}

void World::Register(Component* c) {
  ++structureVersion_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->hooks_.fixedUpdate) fixedUpdaters_.push_back(b);
    if (b->hooks_.update) updaters_.push_back(b);
    if (b->hooks_.lateUpdate) lateUpdaters_.push_back(b);
    // Tick skips behaviours whose started_ is false, so one without a Start hook must count as
    // started right away.
    if (b->hooks_.start) pendingStart_.push_back(b);
    else b->started_ = true;
  }
  GameObject* o = c->gameObject();
  if (o->awaitingWake_) return;
  if (o->activeInHierarchy()) Activate(c);
}

// Awake runs at most once for a component, OnEnable each time it goes live. Both flags are set
// before their hook is called, so a nested call cannot run the hook twice.
void World::Activate(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested after Awake, which may itself have disabled or destroyed the component or hidden its
  // object.
  if (c->enabled_ && !c->live_ && c->gameObject()->activeInHierarchy() && !c->destroyed_) {
    c->live_ = true;
    startsDirty_ = true;
    c->OnEnable();
  }
}

// With fromHierarchy false the component gets OnDisable but its routines keep running; with true
// they stop as well.
void World::Deactivate(Component* c, bool fromHierarchy) {
  if (c->live_) {
    c->live_ = false;
    c->OnDisable();
  }
  if (fromHierarchy)
    if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutines(b);
}

void World::Wake(GameObject* o) {
  if (o->awaitingWake_) return;
  // Index loop: an Awake may add components to its own object.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    // Asked again for each component, as an Awake may hide the object and the rest must then stay
    // asleep.
    if (!o->activeInHierarchy()) break;
    Activate(o->components_[i].get());
  }
}

void World::RunStarts() {
  if (!startsDirty_ || pendingStart_.empty()) return;
  // Cleared before the loop, so a behaviour that goes live during a Start sets it again and the
  // list is looked at next frame.
  startsDirty_ = false;
  std::vector<Behaviour*>& waiting = startScratch_;
  waiting.clear();
  // Index loop: a Start may create objects whose behaviours join the list.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (b->destroyed_ || b->started_) continue;
    if (!b->live_) {
      // Not live yet: kept for a later frame, with the order of the list preserved.
      waiting.push_back(b);
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  pendingStart_.swap(waiting);
}

void World::StartRoutine(Behaviour* owner, Routine r) {
  Routine::Handle h = r.Release();
  if (!h) return;
  if (!owner->gameObject()->activeInHierarchy() || owner->destroyed_) {
    h.destroy();  // an inactive object runs no routines
    return;
  }
  routines_.push_back({h, owner, false});
  // An index rather than a reference, because the resumed code may start further routines and make
  // the vector reallocate.
  size_t index = routines_.size() - 1;
  Resume(h);
  if (h.done()) routines_[index].dead = true;
}

// Only marks the entries, since the caller may be running inside one of these coroutines.
// RunRoutines or FlushDestroyed destroys the handles later.
void World::StopRoutines(Behaviour* owner) {
  for (auto& e : routines_)
    if (e.owner == owner) e.dead = true;
}

void World::Resume(Routine::Handle h) {
  h.resume();
  // A Wait knows only its seconds: they count from this world's clock.
  auto& p = h.promise();
  // A wait of 2 seconds begun at game time 10 sets wakeAt to 12. Resetting waitFor keeps the same
  // wait from being counted again at the next resume.
  if (p.waitFor >= 0.0) {
    p.wakeAt = clock_.time + p.waitFor;
    p.waitFor = -1.0;
  }
}

size_t World::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

void World::RunRoutines() {
  // Fixed up front: a routine started during this pass has already run its first step in
  // StartRoutine and continues next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Routine::Handle h = routines_[i].handle;
    double wake = h.promise().wakeAt;
    // A negative wakeAt means no timed wait. The tolerance absorbs rounding: a routine due at 1.0
    // still resumes at 0.9999999999.
    if (wake >= 0.0 && clock_.time + 1e-9 < wake) continue;
    Resume(h);
    if (h.done()) routines_[i].dead = true;
  }
  bool anyDead = std::any_of(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; });
  if (!anyDead) return;
  for (auto& e : routines_)
    if (e.dead) e.handle.destroy();
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

void World::Destroy(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) == pendingDestroy_.end())
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // A component may be queued twice; the flush skips the second entry because destroyed_ is set by
  // then.
  pendingDestroyComponents_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (object && !object->IsDestroyed()) DestroyNow(object);
}

void World::DestroyNow(GameObject* o) {
  // Children first, so a parent's OnDestroy still sees a consistent (now empty) subtree.
  while (!o->children_.empty()) DestroyNow(o->children_.back());
  // Two passes, so all components of the object are disabled before the first OnDestroy runs.
  for (auto& c : o->components_) {
    if (c->destroyed_) continue;
    Deactivate(c.get(), true);
  }
  for (auto& c : o->components_) {
    if (c->destroyed_) continue;
    c->OnDestroy();
    c->destroyed_ = true;
  }
  // Leaving the parent's child list is also what ends the loop above when this call came from the
  // parent.
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    o->parent_ = nullptr;
    o->transform.parent_ = nullptr;
  }
  o->activeInHierarchy_ = false;
  o->destroyed_ = true;
  listsDirty_ = true;
  ++structureVersion_;
}

void World::UnloadScene(int id) {
  for (auto& o : objects_) {
    GameObject* g = o.get();
    // Only top-level objects are tested; children go with their root, whatever scene id they carry
    // themselves.
    if (!g->IsDestroyed() && !g->parent_ && g->sceneId_ == id && !g->survivesLoads_) DestroyNow(g);
  }
}

void World::Compact(std::vector<Behaviour*>& list) {
  std::erase_if(list, [](Behaviour* b) { return b->destroyed_; });
}

void World::FlushDestroyed() {
  // Destroying may queue more (an OnDestroy destroying another object), so loop until quiet.
  while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
    // Swap with kept scratch lists rather than fresh ones, so their capacity is reused.
    destroyScratch_.clear();
    // Requests made by the hooks below land in the now empty member queue and are taken by the
    // next round.
    destroyScratch_.swap(pendingDestroy_);
    for (GameObject* o : destroyScratch_)
      if (!o->IsDestroyed()) DestroyNow(o);
    destroyComponentsScratch_.clear();
    destroyComponentsScratch_.swap(pendingDestroyComponents_);
    for (Component* c : destroyComponentsScratch_) {
      if (c->destroyed_) continue;
      Deactivate(c, true);
      c->OnDestroy();
      c->destroyed_ = true;
      listsDirty_ = true;
      ++structureVersion_;
    }
  }
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Every list of raw pointers is purged before components and objects are freed, because the
  // tests read destroyed_ through those pointers.
  Compact(fixedUpdaters_);
  Compact(updaters_);
  Compact(lateUpdaters_);
  Compact(pendingStart_);
  for (auto& e : routines_)
    if (!e.dead && e.owner->destroyed_) e.dead = true;
  for (auto& e : routines_)
    if (e.dead) e.handle.destroy();
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
  std::erase_if(pendingWake_, [](GameObject* o) { return o->IsDestroyed(); });
  for (auto& o : objects_)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
  GameObject* best = nullptr;
  for (const auto& o : objects_) {
    GameObject* g = o.get();
    if (g->IsDestroyed() || g->name != name) continue;
    if (!includeInactive && !g->activeInHierarchy()) continue;
    // The strict comparison keeps the earliest created object when two share a scene id.
    if (!best || g->sceneId() > best->sceneId()) best = g;
  }
  return best;
}

void World::Tick(float realDt) {
  for (auto& s : systems_) s->BeginFrame(*this);
  // The cap applies before scaling: realDt 2 at timeScale 0.5 gives about 0.167 of game time,
  // while unscaledTime still advances by 2.
  float dt = std::min(realDt, 0.3333333f) * clock_.timeScale;
  clock_.unscaledDeltaTime = realDt;
  clock_.unscaledTime += realDt;
  clock_.deltaTime = dt;
  clock_.time += dt;
  // Moving average: a previous 0.020 and a dt of 0.030 give 0.016 + 0.006 = 0.022.
  clock_.smoothDeltaTime = clock_.frameCount == 0 ? dt : clock_.smoothDeltaTime * 0.8f + dt * 0.2f;

  RunStarts();

  fixedAccumulator_ += dt;
  int steps = 0;
  const double fixed = clock_.fixedDeltaTime;
  // With a fixed step of 0.02, a dt of 0.05 on an empty accumulator runs two steps and carries
  // 0.01 over. At most five steps run in a frame, so slow steps cannot pile up ever more work.
  while (fixedAccumulator_ + 1e-9 >= fixed && steps < 5) {
    clock_.inFixedStep = true;
    // Code in FixedUpdate reads the step length through deltaTime; the frame's own value is put
    // back after the loop.
    clock_.deltaTime = static_cast<float>(fixed);
    clock_.fixedTime += fixed;
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Behaviour* b = fixedUpdaters_[i];
      if (b->live_ && b->started_ && !b->destroyed_) b->FixedUpdate();
    }
    for (auto& s : systems_) s->FixedStep(*this, static_cast<float>(fixed));
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  if (steps == 5 && fixedAccumulator_ > fixed) fixedAccumulator_ = 0.0;  // drop a backlog we cannot catch up
  clock_.inFixedStep = false;
  clock_.deltaTime = dt;

  for (size_t i = 0; i < updaters_.size(); ++i) {
    Behaviour* b = updaters_[i];
    if (b->live_ && b->started_ && !b->destroyed_) b->Update();
  }
  RunRoutines();
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Behaviour* b = lateUpdaters_[i];
    if (b->live_ && b->started_ && !b->destroyed_) b->LateUpdate();
  }
  for (auto& s : systems_) s->EndFrame(*this);
  FlushDestroyed();
  ++clock_.frameCount;
}

}  // namespace furrow
