/*
 * Keeps shapes in doubly linked lists threaded through nodes_, one list per hash table cell plus
 * one for large shapes. Insert picks the list from the box's half sizes and centre; Remove finds
 * it again through the node's slot. Grow moves cells, so it must rewrite those slots.
 */
#include "platform/physics/overlap_grid.h"

#include <algorithm>

namespace furrow {

OverlapGrid::OverlapGrid(float cellSize) : cells_(1024), cell_(cellSize), inv_(1.0f / cellSize) {}

void OverlapGrid::Link(int id, int& head) {
  Node& n = nodes_[id];
  n.prev = -1;
  n.next = head;
  if (head >= 0) nodes_[head].prev = id;
  head = id;
}

void OverlapGrid::Unlink(int id, int& head) {
  Node& n = nodes_[id];
  if (n.prev >= 0) nodes_[n.prev].next = n.next;
  else head = n.next;
  if (n.next >= 0) nodes_[n.next].prev = n.prev;
  n.next = n.prev = -1;
}

void OverlapGrid::Grow() {
  std::vector<Cell> old;
  old.swap(cells_);
  cells_.assign(old.size() * 2, Cell{});
  for (const Cell& c : old) {
    if (c.key == kEmpty) continue;
    uint64_t mask = cells_.size() - 1;
    uint64_t i = Hash(c.key) & mask;
    while (cells_[i].key != kEmpty) i = (i + 1) & mask;
    cells_[i] = c;
    for (int id = c.head; id >= 0; id = nodes_[id].next) nodes_[id].slot = static_cast<int>(i);
  }
}

int OverlapGrid::FindOrAdd(uint64_t key) {
  int slot = Find(key);
  if (slot >= 0) return slot;
  // At most half the slots are used, so probing always meets an empty one: with 1024 slots, the
  // 513th cell doubles the table.
  if ((usedCells_ + 1) * 2 > static_cast<int>(cells_.size())) Grow();
  uint64_t mask = cells_.size() - 1;
  uint64_t i = Hash(key) & mask;
  while (cells_[i].key != kEmpty) i = (i + 1) & mask;
  cells_[i].key = key;
  cells_[i].head = -1;
  ++usedCells_;
  return static_cast<int>(i);
}

void OverlapGrid::Insert(int id, const Vec3& lo, const Vec3& hi) {
  if (id >= static_cast<int>(nodes_.size())) nodes_.resize(std::max<size_t>(id + 1, nodes_.size() * 2));
  if (nodes_[id].in) Remove(id);
  Node& n = nodes_[id];
  n.in = true;
  ++count_;
  float hx = (hi.x - lo.x) * 0.5f, hz = (hi.z - lo.z) * 0.5f;
  if (!(hx <= cell_ && hz <= cell_)) {  // large, endless or not a number
    n.slot = -1;
    Link(id, largeHead_);
    return;
  }
  // Never shrinks on Remove, so a later query may visit extra cells but misses no shape.
  maxHalf_ = std::max(maxHalf_, std::max(hx, hz));
  int slot = FindOrAdd(Key(CellOf((lo.x + hi.x) * 0.5f), CellOf((lo.z + hi.z) * 0.5f)));
  nodes_[id].slot = slot;  // FindOrAdd may have grown the table, so index again
  Link(id, cells_[slot].head);
}

void OverlapGrid::Remove(int id) {
  if (!Contains(id)) return;
  Node& n = nodes_[id];
  if (n.slot < 0) Unlink(id, largeHead_);
  else Unlink(id, cells_[n.slot].head);
  // The emptied cell keeps its key, which leaves probe chains running through it unbroken.
  n.in = false;
  n.slot = -1;
  --count_;
}

}  // namespace furrow
