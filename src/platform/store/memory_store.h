#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/store/store.h"
#include "platform/store/string_hash.h"

namespace furrow {

/// A store that lives only as long as the object: for tests and runs that must not touch disk.
class MemoryStore final : public Store {
public:
    int32_t GetInt(std::string_view key) override;
    void SetInt(std::string_view key, int32_t value) override;

    /// True when `key` has been written (a written 0 counts).
    bool Contains(std::string_view key) const;
    /// Number of keys written.
    size_t Size() const { return values_.size(); }

private:
    std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>> values_;
};

}  // namespace furrow
