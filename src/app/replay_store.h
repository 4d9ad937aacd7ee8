#pragma once
// The store a recorded or replayed run plays on: every read and write passes to the real store,
// and it remembers each key the run touched with the value it held before the run changed it.
// Those first values are what a replay must start from; the touched keys with their values now
// are the saved state that both runs must end with.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/string_hash.h"

namespace furrow {

class ReplayStore final : public Store {
 public:
  /// Wraps `inner` (not owned).
  explicit ReplayStore(Store& inner) : inner_(inner) {}

  int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, int32_t value) override;

  /// Called after every write with the key and value (the recorder notes writes between frames).
  void SetWriteListener(std::function<void(std::string_view, int32_t)> listener) { listener_ = std::move(listener); }

  /// Every key touched so far with the value it held when first touched, sorted by key.
  std::vector<std::pair<std::string, int32_t>> FirstValues() const;
  /// Every key touched so far with its value now, sorted by key.
  std::vector<std::pair<std::string, int32_t>> Values();

 private:
  void Touch(std::string_view key);

  Store& inner_;
  std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>> first_;
  std::function<void(std::string_view, int32_t)> listener_;
};

}  // namespace furrow
