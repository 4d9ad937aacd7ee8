#pragma once
// One linked GLSL program with its uniforms looked up once by name.

#include <array>
#include <cstring>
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
  /// Location of a uniform (-1 when the program has none of that name); asked of GL once per
  /// name, as the frame asks for the same few every draw.
  GLint Uniform(const char* name) const {
    for (size_t i = 0; i < cached_; ++i)
      if (cache_[i].name == name || std::strcmp(cache_[i].name, name) == 0) return cache_[i].location;
    const GLint location = glGetUniformLocation(program_, name);
    if (cached_ < cache_.size()) cache_[cached_++] = {name, location};
    return location;
  }
  GLuint id() const { return program_; }

 private:
  struct Cached {
    const char* name;  // the caller's literal, alive for the whole run
    GLint location;
  };
  GLuint program_ = 0;
  mutable std::array<Cached, 24> cache_{};
  mutable size_t cached_ = 0;
};

}  // namespace furrow
