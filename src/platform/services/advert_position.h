#pragma once

namespace furrow {

/// Where a banner sits on the screen.
enum class AdvertPosition { Top, Bottom };

}  // namespace furrow
