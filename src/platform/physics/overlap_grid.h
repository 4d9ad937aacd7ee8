#pragma once
// Loose uniform grid over the ground plane (x, z) for static shapes. Each shape sits in the one
// cell holding the centre of its box; a query widens its box by the largest half size stored,
// so a shape is found once and no de-duplication is needed. Shapes much larger than a cell (and
// endless ground) go to a short list that every query visits. Cells live in an open-addressing
// hash table, shapes in intrusive lists: inserting and removing allocate nothing once warm.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace furrow {

class OverlapGrid {
 public:
  explicit OverlapGrid(float cellSize = 2.0f);

  /// Adds shape `id` (any non-negative index) with world box lo..hi.
  void Insert(int id, const Vec3& lo, const Vec3& hi);
  /// Removes shape `id` if present.
  void Remove(int id);
  bool Contains(int id) const { return id >= 0 && id < static_cast<int>(nodes_.size()) && nodes_[id].in; }

  /// Calls f(id) for every shape whose cell could reach the box lo..hi (a superset of the
  /// overlaps; f tests the shapes itself). Large shapes are visited when `withLarge`.
  template <class F>
  void Query(const Vec3& lo, const Vec3& hi, F&& f, bool withLarge = true) const {
    int x0 = CellOf(lo.x - maxHalf_), x1 = CellOf(hi.x + maxHalf_);
    int z0 = CellOf(lo.z - maxHalf_), z1 = CellOf(hi.z + maxHalf_);
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        int slot = Find(Key(x, z));
        if (slot < 0) continue;
        for (int id = cells_[slot].head; id >= 0; id = nodes_[id].next) f(id);
      }
    if (withLarge)
      for (int id = largeHead_; id >= 0; id = nodes_[id].next) f(id);
  }

  /// Calls f(id) for every shape that could meet the ray o + t·d, 0 <= t <= maxT (d unit);
  /// a shape may be reported more than once.
  template <class F>
  void QueryRay(const Vec3& o, const Vec3& d, float maxT, F&& f) const {
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    float step = flat > 1e-6f ? cell_ / flat : maxT;
    for (float t0 = 0; t0 < maxT || t0 == 0; t0 += step) {
      float t1 = std::fmin(t0 + step, maxT);
      Vec3 a = o + d * t0, b = o + d * t1;
      Vec3 lo{std::fmin(a.x, b.x), 0, std::fmin(a.z, b.z)}, hi{std::fmax(a.x, b.x), 0, std::fmax(a.z, b.z)};
      Query(lo, hi, f, false);
      if (t1 >= maxT) break;
    }
    for (int id = largeHead_; id >= 0; id = nodes_[id].next) f(id);
  }

  /// Shapes stored, cells in use (tests).
  int size() const { return count_; }
  int cellCount() const { return usedCells_; }

 private:
  struct Node {
    int slot = -1;  // cell slot, -1 when in the large list
    int next = -1, prev = -1;
    bool in = false;
  };
  struct Cell {
    uint64_t key = kEmpty;
    int head = -1;
  };
  static constexpr uint64_t kEmpty = ~0ull;

  int CellOf(float v) const {
    float c = std::floor(v * inv_);
    return static_cast<int>(std::fmax(-1e9f, std::fmin(1e9f, c)));
  }
  static uint64_t Key(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  }
  static uint64_t Hash(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return k;
  }
  int Find(uint64_t key) const {
    uint64_t mask = cells_.size() - 1;
    for (uint64_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      if (cells_[i].key == key) return static_cast<int>(i);
      if (cells_[i].key == kEmpty) return -1;
    }
  }
  int FindOrAdd(uint64_t key);
  void Grow();
  void Link(int id, int& head);
  void Unlink(int id, int& head);

  std::vector<Node> nodes_;
  std::vector<Cell> cells_;
  float cell_, inv_;
  float maxHalf_ = 0.0f;
  int largeHead_ = -1;
  int count_ = 0;
  int usedCells_ = 0;
};

}  // namespace furrow
