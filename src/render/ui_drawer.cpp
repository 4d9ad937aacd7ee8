/*
 * Turns ImGui's draw data into GL calls, using two small shader programs that share one vertex
 * array. Init builds the programs, records the vertex layout and uploads the font atlas. Draw sets
 * the GL state it relies on, copies each draw list into the shared buffers and issues an indexed
 * call for each command that has something to show, choosing the program by comparing the
 * command's texture with the flat one it was given. Init has to succeed before Draw, and the GL
 * context must be current for both and for the destructor.
 */
#include "render/ui_drawer.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace furrow {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout (location = 0) in vec2 Position;
layout (location = 1) in vec2 UV;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
// A flat picture: no perspective to undo, so the inputs are interpolated straight (the same
// values, without a divide per pixel).
noperspective out vec2 Frag_UV;
noperspective out vec4 Frag_Color;
void main() {
  Frag_UV = UV;
  Frag_Color = Color;
  gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}
)";

constexpr const char* kTinted = R"(#version 330 core
noperspective in vec2 Frag_UV;
noperspective in vec4 Frag_Color;
uniform sampler2D Texture;
layout (location = 0) out vec4 Out_Color;
void main() { Out_Color = Frag_Color * texture(Texture, Frag_UV.st); }
)";

// Location 1 is left out on purpose of sharing: the vertex array still supplies the UV there, and
// GL ignores an attribute the program does not read, so both programs work with vao_.
constexpr const char* kFlatVertex = R"(#version 330 core
layout (location = 0) in vec2 Position;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
noperspective out vec4 Frag_Color;
void main() {
  Frag_Color = Color;
  gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}
)";

constexpr const char* kFlat = R"(#version 330 core
noperspective in vec4 Frag_Color;
layout (location = 0) out vec4 Out_Color;
void main() { Out_Color = Frag_Color; }
)";

// The id carries the GL name itself as a pointer-sized number, the reverse of the cast in Init; it
// is never dereferenced.
GLuint TextureOf(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<intptr_t>(id)); }

}  // namespace

UiDrawer::~UiDrawer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteTextures(1, &atlas_);
}

bool UiDrawer::Init(std::string& error) {
  if (!tinted_.Build("UI", kVertex, kTinted, error) || !flat_.Build("flat UI", kFlatVertex, kFlat, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this element buffer binding but not the GL_ARRAY_BUFFER one, which
  // is why Draw binds vertices_ again and not indices_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  ImGuiIO& io = ImGui::GetIO();
  // This builds the atlas from the fonts added so far, so fonts must be added before Init. The
  // pixels stay owned by the atlas.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas_)));
  return true;
}

void UiDrawer::Draw(const ImDrawData& data, int width, int height, GLuint flatTexture) {
  drawCalls_ = 0;
  if (width <= 0 || height <= 0) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Colour uses straight alpha, while the framebuffer's alpha accumulates coverage: 0.5 over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, this maps left..right to -1..1 and top..bottom to 1..-1, as ImGui's y grows
  // downward. With l = 0 and r = 1280, x = 1280 gives 2 - 1 = 1.
  const float projection[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1.0f, 0,
                                (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  // Uniforms belong to a program, so both need the matrix. tinted_ comes last because the sampler
  // uniform below and the initial `current` expect it to be in use.
  for (const GlShader* program : {&flat_, &tinted_}) {
    program->Use();
    glUniformMatrix4fv(program->Uniform("ProjMtx"), 1, GL_FALSE, projection);
  }
  glUniform1i(tinted_.Uniform("Texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // A sampler object left on unit 0 would override the filters set on the textures.
  glBindSampler(0, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  const GlShader* current = &tinted_;
  GLuint bound = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    const long vertexBytes = static_cast<long>(list.VtxBuffer.Size) * static_cast<long>(sizeof(ImDrawVert));
    const long indexBytes = static_cast<long>(list.IdxBuffer.Size) * static_cast<long>(sizeof(ImDrawIdx));
    if (vertexBytes > vertexBytes_) {
      vertexBytes_ = vertexBytes;
      glBufferData(GL_ARRAY_BUFFER, vertexBytes_, nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > indexBytes_) {
      indexBytes_ = indexBytes;
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, nullptr, GL_STREAM_DRAW);
    }
    // Each list overwrites the previous one from offset 0; GL executes in order, so draws already
    // issued still use their own data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) continue;  // the painter adds none
      const ImVec2 lo{cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y};
      const ImVec2 hi{cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y};
      if (hi.x <= lo.x || hi.y <= lo.y || cmd.ElemCount == 0) continue;
      // GL counts scissor rows from the bottom: in a window 720 high, a clip from y = 100 to 300
      // starts at 720 - 300 = 420 and is 200 high.
      glScissor(static_cast<int>(lo.x), static_cast<int>(static_cast<float>(height) - hi.y), static_cast<int>(hi.x - lo.x),
                static_cast<int>(hi.y - lo.y));
      const GLuint texture = TextureOf(cmd.GetTexID());
      const GlShader* program = texture == flatTexture ? &flat_ : &tinted_;
      if (program != current) program->Use(), current = program;
      if (texture != bound) glBindTexture(GL_TEXTURE_2D, texture), bound = texture;
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                               static_cast<GLint>(cmd.VtxOffset));
      ++drawCalls_;
    }
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace furrow
