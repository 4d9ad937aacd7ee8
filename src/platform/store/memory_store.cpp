/*
 * Keeps integers in a hash map that goes away with the object; an unknown key reads as 0 without
 * being inserted.
 */
#include "platform/store/memory_store.h"

namespace furrow {

int32_t MemoryStore::GetInt(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        // Only a new key costs a string; lookups use the view directly.
        values_.emplace(std::string(key), value);
    }
}

bool MemoryStore::Contains(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace furrow
