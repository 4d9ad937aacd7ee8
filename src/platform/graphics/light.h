#pragma once
// A light source for the renderer. The game lights its scenes with one directional sun.

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace furrow {

enum class LightType { Directional, Point };

class Light final : public Component {
 public:
  /// A directional light shines along its object's forward axis; a point light from its position.
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  /// Reach of a point light in metres.
  float range = 10.0f;
  bool shadows = true;
};

}  // namespace furrow
