#pragma once
// Our own trigger overlap search and contact bookkeeping. Every registered collider is a proxy:
// static ones sit in an OverlapGrid, those on bodies in a short list. Only proxies marked as
// moved are searched each step, so the cost follows what moves. Contacts are pairs in a pool,
// linked into both proxies' lists; enter and leave reports are queued and sent after the search.
// All storage is reused, so a steady step allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/overlap_grid.h"
#include "platform/physics/world_shape.h"

namespace furrow {

class Collider;
class GameObject;

class TriggerTracker {
 public:
  struct Proxy {
    Collider* collider = nullptr;
    GameObject* bodyObject = nullptr;  // object of the body it moves with; nullptr when static
    WorldShape shape;
    uint64_t version = 0;  // transform version the shape was made at
    int firstPair = -1;
    int bodySlot = -1;
    int markPair = -1;
    uint32_t mark = 0;
    int layer = 0;
    bool trigger = false;
    bool live = false;
    bool queued = false;
  };

  TriggerTracker();

  /// A new proxy, searched at the next Update.
  int Add(Collider* c, const WorldShape& s, GameObject* bodyObject, bool trigger, int layer);
  /// New shape or settings (contacts are kept); searched at the next Update.
  void Change(int id, const WorldShape& s, GameObject* bodyObject, bool trigger, int layer);
  /// New pose only (a body's collider that moved, or a refreshed static one).
  void Move(int id, const WorldShape& s);
  /// Ends the proxy's contacts (queuing leave reports for those that were reported) and frees it.
  void Remove(int id);

  /// Searches the moved proxies and queues enter/leave reports.
  void Update(const uint32_t* layerMasks, uint32_t step);
  /// Sends the queued reports to the behaviours of both objects (and of their bodies' objects).
  void Dispatch();

  /// Nearest trigger on the ray within maxT whose layer is in mask.
  bool Raycast(const Vec3& o, const Vec3& d, float maxT, uint32_t mask, float& t, Vec3& normal, Collider*& hit);

  Proxy& proxy(int id) { return proxies_[id]; }
  const std::vector<int>& bodyProxies() const { return bodyProxies_; }
  int capacity() const { return static_cast<int>(proxies_.size()); }
  int contactCount() const { return livePairs_; }
  int lastMoved() const { return lastMoved_; }
  int lastCandidates() const { return lastCandidates_; }

 private:
  struct Pair {
    int proxy[2] = {-1, -1};
    int next[2] = {-1, -1}, prev[2] = {-1, -1};
    uint32_t seen = 0;
    uint32_t gen = 0;
    bool delivered = false;
    bool live = false;
  };
  struct Event {
    Ref<Collider> a, b;
    Ref<GameObject> aBody, bBody;
    int pair = -1;
    uint32_t gen = 0;
    bool enter = false;
  };

  void Queue(int id);
  void Place(int id);
  void Unplace(int id);
  int NewPair(int a, int b);
  void EndPair(int p);
  void Test(int id, int q, uint32_t mark, uint32_t step, const uint32_t* masks);
  void Deliver(Collider* self, GameObject* body, Collider& other, bool enter);
  int Side(int p, int id) const { return pairs_[p].proxy[0] == id ? 0 : 1; }

  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  std::vector<int> bodyProxies_;
  std::vector<int> moved_, searched_;
  std::vector<Pair> pairs_;
  std::vector<int> freePairs_;
  std::vector<Event> events_;
  OverlapGrid grid_;
  uint32_t mark_ = 0;
  int livePairs_ = 0;
  int lastMoved_ = 0, lastCandidates_ = 0;
  bool dispatching_ = false;
};

}  // namespace furrow
