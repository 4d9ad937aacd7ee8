#pragma once
// Draws the UI's ImGui draw list with GL. A command whose texture is the painter's flat texture
// is drawn by a program that only passes the vertex colour on (the flat texture is white, so the
// pixels are those of the textured program), which spares a software rasterizer a texture read
// on every pixel of every panel and button. The font atlas is made here too. The vertex array
// and buffers are kept from frame to frame; the buffers grow when a frame needs more and are
// then only written into.

#include <string>

#include "render/gl.h"
#include "render/gl_shader.h"

struct ImDrawData;

namespace furrow {

class UiDrawer {
 public:
  UiDrawer() = default;
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  /// Builds the programs and buffers and uploads the current ImGui context's font atlas (its
  /// texture id is set on the atlas). Needs a current GL 3.3 context.
  bool Init(std::string& error);
  /// Draws `data` into the bound framebuffer of `width` x `height` pixels: blended, unclipped
  /// outside the commands' rectangles, no depth. Leaves blending and the scissor test off.
  void Draw(const ImDrawData& data, int width, int height, GLuint flatTexture);
  /// Draw calls the last Draw made.
  int drawCalls() const { return drawCalls_; }

 private:
  GlShader tinted_, flat_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, atlas_ = 0;
  long vertexBytes_ = 0, indexBytes_ = 0;
  int drawCalls_ = 0;
};

}  // namespace furrow
