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

    /// The store the game reads and writes. Throws std::logic_error when none has been set,
    /// so a missing setup fails loudly instead of playing on a throwaway store.
    static Store& Current();
    /// Makes `store` current (not owned; nullptr clears). A store that is destroyed while
    /// current clears itself, so Current() never hands out a dead store.
    static void SetCurrent(Store* store);
    /// True when a current store has been set.
    static bool HasCurrent();
};

}  // namespace furrow
