/*
 * Passes reads and writes to the wrapped store, noting each key's value on first contact in a map
 * that both listings are built from.
 */
#include "app/replay_store.h"

#include <algorithm>

namespace furrow {

void ReplayStore::Touch(std::string_view key) {
  // A key seen before costs one lookup and no allocation.
  if (first_.find(key) == first_.end()) first_.emplace(std::string(key), inner_.GetInt(key));
}

int32_t ReplayStore::GetInt(std::string_view key) {
  Touch(key);
  return inner_.GetInt(key);
}

void ReplayStore::SetInt(std::string_view key, int32_t value) {
  // Has to precede the write: with 5 stored and 8 coming in, it notes 5.
  Touch(key);
  inner_.SetInt(key, value);
  if (listener_) listener_(key, value);
}

std::vector<std::pair<std::string, int32_t>> ReplayStore::FirstValues() const {
  std::vector<std::pair<std::string, int32_t>> out(first_.begin(), first_.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::pair<std::string, int32_t>> ReplayStore::Values() {
  std::vector<std::pair<std::string, int32_t>> out;
  out.reserve(first_.size());
  for (const auto& [key, first] : first_) out.emplace_back(key, inner_.GetInt(key));
  // The hash map has no dependable order; sorting makes two runs' lists comparable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace furrow
