#pragma once
// One number for where a run ended: the saved values, the scene showing, and the pose of every
// body that moves (a walk of the world's objects with a Rigidbody in creation order, positions
// rounded to millimetres, rotations to thousandths). A replay that ends in the same state prints
// the same number; rounding keeps the number from hanging on the last bit of a float.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

class World;

class StateChecksum {
 public:
  /// Adds the saved values (key order matters: pass them sorted).
  void AddValues(const std::vector<std::pair<std::string, int32_t>>& values);
  /// Adds the name of the scene showing.
  void AddScene(std::string_view name);
  /// Adds the name and rounded pose of every active object with a Rigidbody, in creation order.
  void AddBodies(const World& world);

  uint64_t value() const { return hash_; }
  /// The value as 16 hex digits.
  std::string hex() const;

 private:
  void Mix(const void* bytes, size_t n);
  void MixInt(int64_t v) { Mix(&v, sizeof v); }
  void MixText(std::string_view s);

  uint64_t hash_ = 0xcbf29ce484222325ull;  // FNV-1a offset basis
};

}  // namespace furrow
