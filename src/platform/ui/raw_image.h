#pragma once
// A texture drawn as it is (ad creatives, the minimap's render target).

#include <string>

#include "platform/ui/graphic.h"

namespace furrow {

class RawImage : public Graphic {
 public:
  RawImage() = default;
  explicit RawImage(std::string textureId) : texture(std::move(textureId)) {}

  /// Texture id the renderer looks up; empty draws a plain rectangle in `color`.
  std::string texture;
};

}  // namespace furrow
