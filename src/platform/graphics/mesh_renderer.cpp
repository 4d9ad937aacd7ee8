/*
 * Fits a world-aligned box around the local one by transforming its eight corners and keeping the
 * extremes on each axis.
 */
#include "platform/graphics/mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace furrow {

Bounds MeshRenderer::bounds() const {
  Vec3 min, max;
  const Transform& t = transform();
  const Vec3 h = localBoundsSize * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1, 2 of i choose the sign on x, y, z: i = 5 gives +x, -y, +z.
    Vec3 corner{localBoundsCenter.x + ((i & 1) ? h.x : -h.x), localBoundsCenter.y + ((i & 2) ? h.y : -h.y),
                localBoundsCenter.z + ((i & 4) ? h.z : -h.z)};
    Vec3 w = t.TransformPoint(corner);
    if (i == 0) {
      min = max = w;
      continue;
    }
    min = {std::min(min.x, w.x), std::min(min.y, w.y), std::min(min.z, w.z)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y), std::max(max.z, w.z)};
  }
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

}  // namespace furrow
