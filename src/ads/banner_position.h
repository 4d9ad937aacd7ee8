#pragma once

#include <cstdint>

namespace furrow {

/// Where the advertising manager's banner sits.
enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };

}  // namespace furrow
