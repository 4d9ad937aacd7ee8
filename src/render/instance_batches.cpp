/*
 * Sorts a frame's instances into one list per mesh and shadow flag, then copies the lists end to
 * end into a single array with a batch record for each non-empty run. A frame goes Begin, the Add
 * calls, then Finish; packed_ and batches_ are empty from Begin until Finish fills them. Clearing
 * keeps capacity, so later frames reuse the storage.
 */
#include "render/instance_batches.h"

namespace furrow {

namespace {
// Room each mesh's list is made with: a mesh first drawn in a pass (a caster that starts to
// move) then finds it there instead of allocating in that frame.
constexpr size_t kFirstRoom = 8;
}  // namespace

void InstanceBatches::Grow(size_t slots) {
  if (lists_.size() >= slots) return;
  const size_t from = lists_.size();
  lists_.resize(slots);
  for (size_t i = from; i < slots; ++i) lists_[i].reserve(kFirstRoom);
  batches_.reserve(slots);
  packed_.reserve(slots * kFirstRoom);
}

void InstanceBatches::Begin(size_t meshCount) {
  Grow(meshCount * 2);
  for (auto& l : lists_) l.clear();
  packed_.clear();
  batches_.clear();
}

void InstanceBatches::Add(int mesh, bool castShadows, const MeshInstance& instance) {
  if (mesh < 0) return;
  // Each mesh owns two neighbouring slots, casters first: mesh 3 uses slot 6 when it casts shadows
  // and 7 when not.
  const size_t slot = static_cast<size_t>(mesh) * 2 + (castShadows ? 0 : 1);
  // Rounds up to a whole pair: slots 6 and 7 both ask for 8 lists.
  Grow(slot + 2 - slot % 2);
  lists_[slot].push_back(instance);
}

void InstanceBatches::ReserveMesh(int mesh, bool castShadows, size_t count) {
  if (mesh < 0) return;
  const size_t slot = static_cast<size_t>(mesh) * 2 + (castShadows ? 0 : 1);
  Grow(slot + 2 - slot % 2);
  lists_[slot].reserve(count);
  size_t total = 0;
  for (const auto& l : lists_) total += l.capacity();
  packed_.reserve(total);
}

void InstanceBatches::ReserveFor(const InstanceBatches& other) {
  Grow(other.lists_.size());
  for (size_t slot = 0; slot < other.lists_.size(); ++slot) lists_[slot].reserve(lists_[slot].size() + other.lists_[slot].size());
  packed_.reserve(packed_.size() + other.packed_.size());
  batches_.reserve(batches_.size() + other.batches_.size());
}

void InstanceBatches::Finish() {
  packed_.clear();
  batches_.clear();
  size_t total = 0;
  for (const auto& l : lists_) total += l.size();
  if (total > packed_.capacity()) packed_.reserve(total * 3 / 2);
  for (size_t slot = 0; slot < lists_.size(); ++slot) {
    const auto& l = lists_[slot];
    if (l.empty()) continue;
    // packed_.size() is read before the insert below, so it is the index of this run's first
    // instance.
    batches_.push_back({static_cast<int>(slot / 2), slot % 2 == 0, packed_.size(), l.size()});
    packed_.insert(packed_.end(), l.begin(), l.end());
  }
}

}  // namespace furrow
