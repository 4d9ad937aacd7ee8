#pragma once

#include <cstdint>
#include <string_view>

namespace furrow {

/// The persistent key to 32-bit integer store: everything the game remembers between scenes
/// and runs. Used from the main thread only. A write is seen by every later read at once.
class Store {
public:
    virtual ~Store();

    /// The value stored under `key`, or 0 when the key was never written. Keys are case-sensitive.
    virtual int32_t GetInt(std::string_view key) = 0;
    /// Replaces any earlier value of `key`.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
};

}  // namespace furrow
