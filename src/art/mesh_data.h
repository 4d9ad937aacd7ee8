#pragma once
// A low-poly mesh as the art code makes it: a plain triangle list with one normal per face, so
// every facet reads clearly under the sun. Positions are in the game's frame (x right, y up,
// z forward), in metres; each triangle winds so that Cross(b - a, c - a) points outwards.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace furrow {

/// One corner of a triangle.
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  /// The facet's own colour; the renderer multiplies the MeshRenderer's tint into it.
  Color color;
};

/// Three vertices per triangle, plus the box around them.
struct MeshData {
  std::vector<MeshVertex> vertices;
  Vec3 boundsMin{};
  Vec3 boundsMax{};

  size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace furrow
