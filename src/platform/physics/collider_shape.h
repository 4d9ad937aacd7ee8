#pragma once
// The settings of a collider that decide its shape, as the physics world reads them. A collider
// whose settings differ from the ones last read is rebuilt.

#include "platform/core/math.h"

namespace furrow {

struct ColliderShape {
  enum class Kind : unsigned char { Box, Sphere, Capsule, Ground };
  Kind kind = Kind::Box;
  bool isTrigger = false;
  /// Offset in the object's local frame.
  Vec3 center;
  /// Box: full size; unused otherwise.
  Vec3 size;
  /// Sphere and capsule radius.
  float radius = 0.0f;
  /// Capsule: full height, caps included.
  float height = 0.0f;
  /// Capsule axis: 0 = x, 1 = y, 2 = z.
  int direction = 1;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace furrow
