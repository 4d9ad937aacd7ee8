#pragma once
// The art's named pictures (an ad's icon, the ad-information mark) as GL textures, each drawn
// and uploaded the first time something shows it and kept for the run. A name the art does not
// know gets no texture, once asked; asking again costs one look-up.

#include <string>
#include <unordered_map>

#include "render/gl.h"

namespace furrow {

class PictureTextures {
 public:
  /// Pixels a side of each picture.
  static constexpr int kSize = 128;

  PictureTextures() = default;
  /// Deletes the textures; needs the GL context they were made in.
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  /// The texture of picture `name`, or 0 when there is no such picture. Needs a current context.
  GLuint Get(const std::string& name);

 private:
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace furrow
