#pragma once
// Counts the game keeps in the store (a balance, an index) move only through these, so a sum
// near the 32-bit limit stops there instead of wrapping, and no count goes below 0.

#include <cstdint>
#include <string_view>

namespace furrow {

class Store;

class SavedCount {
 public:
  /// `value + delta`, held within 0 .. INT32_MAX (a negative `value` counts as 0).
  static int32_t Add(int32_t value, int64_t delta);
  /// Adds `delta` to the value saved under `key` the same way, writes it and returns it.
  static int32_t AddTo(Store& store, std::string_view key, int64_t delta);
  /// The value saved under `key`, a negative one read as 0.
  static int32_t Read(Store& store, std::string_view key);
};

}  // namespace furrow
