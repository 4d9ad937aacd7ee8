/*
 * Add does the saturating arithmetic, AddTo wraps it in a store read and write, and Read applies
 * just the lower bound.
 */
#include "platform/store/saved_count.h"

#include <algorithm>
#include <limits>

#include "platform/store/store.h"

namespace furrow {

int32_t SavedCount::Add(int32_t value, int64_t delta) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Both parts fit 33 bits after the clamp, so the sum cannot overflow 64.
  const int64_t d = std::clamp<int64_t>(delta, -kMax - 1, kMax);
  // A negative value becomes 0 before the delta is added: -5 plus 3 gives 3, and 2147483647 plus 1
  // stays 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(value, 0) + d, 0, kMax));
}

int32_t SavedCount::AddTo(Store& store, std::string_view key, int64_t delta) {
  const int32_t next = Add(store.GetInt(key), delta);
  store.SetInt(key, next);
  return next;
}

int32_t SavedCount::Read(Store& store, std::string_view key) { return std::max<int32_t>(store.GetInt(key), 0); }

}  // namespace furrow
