/*
 * Finds which triggers overlap and tells the behaviours on both sides. Proxies that were added,
 * changed or moved wait in moved_; Update tests them against the grid and the body list, opens or
 * closes pairs and queues events, and Dispatch then sends those. Pairs live in a pool and are
 * linked into both proxies' lists, with -1 as the end. mark_ is a running stamp shared by Update
 * and Raycast: taking a new value makes earlier stamps stale without clearing them.
 */
#include "platform/physics/trigger_tracker.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace furrow {

namespace {

void Send(GameObject* g, Collider& other, bool enter) {
  if (!g || !g->activeInHierarchy()) return;
  const auto& comps = g->components();
  // Index loop: a report may add components to the object.
  for (size_t i = 0; i < comps.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (enter) b->OnTriggerEnter(other);
    else b->OnTriggerExit(other);
  }
}

}  // namespace

TriggerTracker::TriggerTracker() {
  moved_.reserve(256);
  searched_.reserve(256);
  events_.reserve(256);
  pairs_.reserve(256);
}

int TriggerTracker::Add(Collider* c, const WorldShape& s, GameObject* bodyObject, bool trigger, int layer) {
  int id;
  if (!freeProxies_.empty()) {
    id = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    id = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
    // Room to free every proxy, so switching colliders off never allocates.
    if (freeProxies_.capacity() < proxies_.capacity()) freeProxies_.reserve(proxies_.capacity());
  }
  Proxy& p = proxies_[id];
  bool queued = p.queued;  // a freed slot may still wait in moved_
  p = Proxy{};
  p.queued = queued;
  p.collider = c;
  p.bodyObject = bodyObject;
  p.shape = s;
  p.trigger = trigger;
  p.layer = layer;
  p.live = true;
  Place(id);
  Queue(id);
  return id;
}

void TriggerTracker::Change(int id, const WorldShape& s, GameObject* bodyObject, bool trigger, int layer) {
  Unplace(id);
  Proxy& p = proxies_[id];
  p.shape = s;
  p.bodyObject = bodyObject;
  p.trigger = trigger;
  p.layer = layer;
  Place(id);
  Queue(id);
}

void TriggerTracker::Move(int id, const WorldShape& s) {
  Proxy& p = proxies_[id];
  p.shape = s;
  // Only static proxies are filed by position; a proxy on a body keeps its place in bodyProxies_
  // wherever it goes.
  if (!p.bodyObject) grid_.Insert(id, s.lo, s.hi);
  Queue(id);
}

// Contacts must end before the fields are cleared, since EndPair copies the collider and body
// object into the leave report. A second call on a freed id does nothing, so the id cannot enter
// freeProxies_ twice.
void TriggerTracker::Remove(int id) {
  Proxy& p = proxies_[id];
  if (!p.live) return;
  while (p.firstPair >= 0) EndPair(p.firstPair);
  Unplace(id);
  p.live = false;
  p.collider = nullptr;
  p.bodyObject = nullptr;
  freeProxies_.push_back(id);
}

void TriggerTracker::Queue(int id) {
  Proxy& p = proxies_[id];
  if (p.queued) return;
  p.queued = true;
  moved_.push_back(id);
}

void TriggerTracker::Place(int id) {
  Proxy& p = proxies_[id];
  if (p.bodyObject) {
    p.bodySlot = static_cast<int>(bodyProxies_.size());
    bodyProxies_.push_back(id);
  } else {
    grid_.Insert(id, p.shape.lo, p.shape.hi);
  }
}

void TriggerTracker::Unplace(int id) {
  Proxy& p = proxies_[id];
  // Fills the gap with the last entry: removing 7 from [7, 3, 9] leaves [9, 3], and 9's bodySlot
  // becomes 0. The -1 is written last because id may itself be the last entry.
  if (p.bodySlot >= 0) {
    int last = bodyProxies_.back();
    bodyProxies_[p.bodySlot] = last;
    proxies_[last].bodySlot = p.bodySlot;
    bodyProxies_.pop_back();
    p.bodySlot = -1;
  }
  grid_.Remove(id);
}

int TriggerTracker::NewPair(int a, int b) {
  int e;
  if (!freePairs_.empty()) {
    e = freePairs_.back();
    freePairs_.pop_back();
  } else {
    e = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
    if (freePairs_.capacity() < pairs_.capacity()) freePairs_.reserve(pairs_.capacity());
  }
  Pair& p = pairs_[e];
  // The generation survives the reset, so an enter event queued for the slot's former pair can be
  // told from one for this pair.
  uint32_t gen = p.gen;
  p = Pair{};
  p.gen = gen;
  p.live = true;
  p.proxy[0] = a;
  p.proxy[1] = b;
  for (int s = 0; s < 2; ++s) {
    Proxy& x = proxies_[p.proxy[s]];
    // Links the pair in at the head of each list: with firstPair 2, new pair 5 gets next 2, pair 2
    // gets prev 5, and firstPair becomes 5.
    p.next[s] = x.firstPair;
    if (x.firstPair >= 0) pairs_[x.firstPair].prev[Side(x.firstPair, p.proxy[s])] = e;
    x.firstPair = e;
  }
  ++livePairs_;
  return e;
}

void TriggerTracker::EndPair(int e) {
  Pair& p = pairs_[e];
  // A leave is queued only if the enter was sent; a contact that ends before Dispatch reaches it
  // goes unreported.
  if (p.delivered) {
    Proxy& a = proxies_[p.proxy[0]];
    Proxy& b = proxies_[p.proxy[1]];
    events_.push_back({a.collider, b.collider, a.bodyObject, b.bodyObject, -1, 0, false});
  }
  for (int s = 0; s < 2; ++s) {
    int id = p.proxy[s];
    if (p.prev[s] >= 0) pairs_[p.prev[s]].next[Side(p.prev[s], id)] = p.next[s];
    else proxies_[id].firstPair = p.next[s];
    if (p.next[s] >= 0) pairs_[p.next[s]].prev[Side(p.next[s], id)] = p.prev[s];
  }
  p.live = false;
  p.delivered = false;
  ++p.gen;
  freePairs_.push_back(e);
  --livePairs_;
}

void TriggerTracker::Test(int id, int q, uint32_t mark, uint32_t step, const uint32_t* masks) {
  if (q == id) return;
  Proxy& p = proxies_[id];
  Proxy& o = proxies_[q];
  if (!o.live || !(p.trigger || o.trigger) || !(p.bodyObject || o.bodyObject)) return;
  if (p.bodyObject == o.bodyObject) return;  // parts of one body never report each other
  if (!(masks[p.layer] & (1u << o.layer))) return;
  ++lastCandidates_;
  if (!WorldShape::Overlap(p.shape, o.shape)) return;
  // The stamp means the pair already exists, from an earlier step or from a hit earlier in this
  // search, so meeting q twice makes no second pair.
  if (o.mark == mark) {
    pairs_[o.markPair].seen = step;
    return;
  }
  int e = NewPair(id, q);
  pairs_[e].seen = step;
  o.mark = mark;
  o.markPair = e;
  events_.push_back({p.collider, o.collider, p.bodyObject, o.bodyObject, e, pairs_[e].gen, true});
}

void TriggerTracker::Update(const uint32_t* layerMasks, uint32_t step) {
  lastCandidates_ = 0;
  searched_.clear();
  for (size_t i = 0; i < moved_.size(); ++i) {
    int id = moved_[i];
    Proxy& p = proxies_[id];
    p.queued = false;
    if (!p.live) continue;
    searched_.push_back(id);
    uint32_t mark = ++mark_;
    // Stamp current partners so a found overlap tells at once whether it is new.
    for (int e = p.firstPair; e >= 0;) {
      int s = Side(e, id);
      Proxy& other = proxies_[pairs_[e].proxy[1 - s]];
      other.mark = mark;
      other.markPair = e;
      e = pairs_[e].next[s];
    }
    auto test = [&](int q) { Test(id, q, mark, step, layerMasks); };
    // The grid holds only static proxies, and two static ones never report each other, so a static
    // proxy needs just the body list.
    if (p.bodyObject) grid_.Query(p.shape.lo, p.shape.hi, test);
    for (size_t k = 0; k < bodyProxies_.size(); ++k) test(bodyProxies_[k]);
  }
  moved_.clear();
  // Whatever a searched proxy no longer overlaps has been left.
  for (int id : searched_) {
    for (int e = proxies_[id].firstPair; e >= 0;) {
      int next = pairs_[e].next[Side(e, id)];
      if (pairs_[e].seen != step) EndPair(e);
      e = next;
    }
  }
  lastMoved_ = static_cast<int>(searched_.size());
}

void TriggerTracker::Deliver(Collider* self, GameObject* body, Collider& other, bool enter) {
  GameObject* own = self->gameObject();
  Send(own, other, enter);
  // Skipped when the collider sits on the body's own object, which would otherwise be told twice.
  if (body && body != own) Send(body, other, enter);
}

void TriggerTracker::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Index loop: reports may queue more (a collider switched off inside a report leaves at once).
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied, because a report may grow events_ and move its storage. Events added that way are
    // still reached by this loop, even when a nested Dispatch returned early.
    Event e = events_[i];
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;  // destroyed meanwhile: nothing to tell
    if (e.enter) {
      Pair& p = pairs_[e.pair];
      if (!p.live || p.gen != e.gen) continue;  // ended before it was reported
      // Set before delivering, so a contact ended inside the report still queues its leave.
      p.delivered = true;
    }
    Deliver(a, e.aBody.Get(), *b, e.enter);
    Deliver(b, e.bBody.Get(), *a, e.enter);
  }
  events_.clear();
  dispatching_ = false;
}

bool TriggerTracker::Raycast(const Vec3& o, const Vec3& d, float maxT, uint32_t mask, float& t, Vec3& normal,
                             Collider*& hit) {
  // A fresh stamp lets each proxy be tested once, even if the ray meets it in several cells.
  uint32_t mark = ++mark_;
  float best = maxT;
  bool found = false;
  auto test = [&](int id) {
    Proxy& p = proxies_[id];
    if (p.mark == mark) return;
    p.mark = mark;
    if (!p.live || !p.trigger) return;
    int layer = p.collider->gameObject()->layer;
    if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return;
    float tt;
    Vec3 n;
    // Passing best shortens the ray after each hit, and on a tie the first one found stays. On a
    // miss t, normal and hit are left untouched.
    if (p.shape.Raycast(o, d, best, tt, n) && (!found || tt < best)) {
      found = true;
      best = tt;
      normal = n;
      hit = p.collider;
    }
  };
  grid_.QueryRay(o, d, maxT, test);
  for (int q : bodyProxies_) test(q);
  if (found) t = best;
  return found;
}

}  // namespace furrow
