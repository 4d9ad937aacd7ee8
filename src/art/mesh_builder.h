#pragma once
// Composes low-poly meshes from boxes, cylinders and cones. Each part is placed by a centre (or
// base), a size and an optional rotation, in the mesh's own frame.

#include "art/mesh_data.h"
#include "platform/core/color.h"
#include "platform/core/math.h"

namespace furrow {

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : out_(out) {}

  /// Leave out downward faces of boxes and the bases of cones: parts standing on something
  /// never show them, and fields of thousands of cells draw fewer triangles.
  bool skipUndersides = false;

  /// A box of full size `size` around `center`, turned by `rotation` about its centre.
  MeshBuilder& Box(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::Identity());
  /// A closed cylinder along `axis` (unit length in the mesh frame) through `center`.
  MeshBuilder& Cylinder(Vec3 center, Vec3 axis, float radius, float length, int segments, Color color);
  /// A cone standing on a disc at `base`, its tip `height` along `axis`.
  MeshBuilder& Cone(Vec3 base, Vec3 axis, float radius, float height, int segments, Color color);
  /// A wheel: a short dark cylinder along x with a lighter hub.
  MeshBuilder& Wheel(Vec3 center, float radius, float width, Color tyre, Color hub);
  /// One triangle, wound so its face points along `outward` (side of the hint decides).
  MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color);
  /// A flat quad a-b-c-d facing `outward`.
  MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color);

  /// Recomputes the bounds from the vertices.
  void Finish();

 private:
  MeshData& out_;
};

}  // namespace furrow
