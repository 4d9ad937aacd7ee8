/*
 * Caches one GL texture per picture name: Get answers from the map and, on a miss, draws the
 * picture, uploads it and stores the result, 0 included.
 */
#include "render/picture_textures.h"

#include <vector>

#include "art/icon_picture.h"
#include "render/gl_texture.h"

namespace furrow {

PictureTextures::~PictureTextures() {
  for (const auto& [name, texture] : textures_)
    if (texture) glDeleteTextures(1, &texture);
}

GLuint PictureTextures::Get(const std::string& name) {
  if (name.empty()) return 0;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint texture = 0;
  const std::vector<uint8_t> rgba = IconPicture::DrawNamed(name, kSize);
  if (!rgba.empty()) {
    texture = NewTexture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kSize, kSize, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // This writes to whatever is bound to GL_TEXTURE_2D, so it relies on NewTexture2D leaving the
    // new texture bound.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  textures_.emplace(name, texture);
  return texture;
}

}  // namespace furrow
