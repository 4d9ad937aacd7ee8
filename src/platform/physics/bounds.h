#pragma once
// An axis-aligned box in world space.

#include <algorithm>

#include "platform/core/math.h"

namespace furrow {

struct Bounds {
  Vec3 center;
  /// Half the size along each axis.
  Vec3 extents;

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    Vec3 d = p - center;
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    Vec3 d = o.center - center, e = o.extents + extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
  }
};

}  // namespace furrow
