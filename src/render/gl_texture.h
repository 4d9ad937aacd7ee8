#pragma once
// Makes the 2D textures the passes draw into and read from: no mipmaps, clamped at the edges.

#include "render/gl.h"

namespace furrow {

/// A new texture of `width` x `height` (left bound) stored as `internalFormat`, its storage laid
/// out as `format` / `type` would upload (the driver may pick its layout from them), filtered by
/// `filter` both ways.
GLuint NewTexture2D(GLint internalFormat, GLenum format, GLenum type, int width, int height, GLint filter);

}  // namespace furrow
