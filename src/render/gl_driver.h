#pragma once
// What kind of GL driver draws: a software rasterizer pays for every multisample and every
// texel of a large pass on the processor, so some passes are chosen differently there.

#include <string_view>

namespace furrow {

/// True when `rendererName` (GL_RENDERER) names one of Mesa's software rasterizers.
inline bool IsSoftwareRasterizer(std::string_view rendererName) {
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast"})
    if (rendererName.find(name) != std::string_view::npos) return true;
  return false;
}

}  // namespace furrow
