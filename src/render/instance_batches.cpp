#include "render/instance_batches.h"

namespace furrow {

void InstanceBatches::Begin(size_t meshCount) {
  if (lists_.size() < meshCount * 2) lists_.resize(meshCount * 2);
  for (auto& l : lists_) l.clear();
  packed_.clear();
  batches_.clear();
}

void InstanceBatches::Add(int mesh, bool castShadows, const MeshInstance& instance) {
  if (mesh < 0) return;
  const size_t slot = static_cast<size_t>(mesh) * 2 + (castShadows ? 0 : 1);
  if (slot >= lists_.size()) lists_.resize(slot + 2 - slot % 2);
  lists_[slot].push_back(instance);
}

void InstanceBatches::ReserveFor(const InstanceBatches& other) {
  if (lists_.size() < other.lists_.size()) lists_.resize(other.lists_.size());
  for (size_t slot = 0; slot < other.lists_.size(); ++slot) lists_[slot].reserve(lists_[slot].size() + other.lists_[slot].size());
  packed_.reserve(packed_.size() + other.packed_.size());
  batches_.reserve(batches_.size() + other.batches_.size());
}

void InstanceBatches::Finish() {
  packed_.clear();
  batches_.clear();
  for (size_t slot = 0; slot < lists_.size(); ++slot) {
    const auto& l = lists_[slot];
    if (l.empty()) continue;
    batches_.push_back({static_cast<int>(slot / 2), slot % 2 == 0, packed_.size(), l.size()});
    packed_.insert(packed_.end(), l.begin(), l.end());
  }
}

}  // namespace furrow
