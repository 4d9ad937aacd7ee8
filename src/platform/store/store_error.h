#pragma once

#include <stdexcept>

namespace furrow {

/// Thrown when the save store cannot be opened or written at all (bad path, read-only or
/// uncreatable folder, disk failure). The message names the path and what went wrong.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace furrow
