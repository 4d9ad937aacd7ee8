#pragma once
// Says how an object looks: which procedural mesh to draw and in what colour. The renderer reads
// it; nothing here draws. The local bounds let game code size cameras before drawing exists.

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace furrow {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::string meshId, Color tint = Color::White()) : mesh(std::move(meshId)), color(tint) {}

  /// Id of a mesh made by the art code ("tractor_body").
  std::string mesh;
  /// Tint multiplied into the mesh's own colours.
  Color color = Color::White();
  bool castShadows = true;
  bool receiveShadows = true;
  /// Box around the mesh in the object's own space (centre and full size), set with the mesh.
  Vec3 localBoundsCenter{};
  Vec3 localBoundsSize{1, 1, 1};

  /// Drawn: enabled and its object active.
  bool isVisible() const { return isActiveAndEnabled(); }
  /// The world-space box around the local bounds as the object is placed now.
  Bounds bounds() const;
};

}  // namespace furrow
