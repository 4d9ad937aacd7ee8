#pragma once
// One linked GLSL program with its uniforms looked up once by name.

#include <string>
#include <string_view>

#include "render/gl.h"

namespace furrow {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  /// Compiles and links; false with the compiler's log in `error` (prefixed with `name`).
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
  /// Makes this program current.
  void Use() const { glUseProgram(program_); }
  /// Location of a uniform (-1 when the program has none of that name).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace furrow
