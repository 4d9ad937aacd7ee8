#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace furrow {

/// Transparent hash so maps keyed by std::string can be searched with a string_view
/// without building a temporary string (reads of the store allocate nothing).
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace furrow
