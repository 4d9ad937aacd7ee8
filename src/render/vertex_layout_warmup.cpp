#include "render/vertex_layout_warmup.h"

#include <cstdint>

#include "render/instance_batches.h"
#include "render/mesh_library.h"

namespace furrow {

namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

constexpr GLsizei kCornerStride = sizeof(MeshLibrary::Vertex), kInstanceStride = sizeof(MeshInstance);

// Three corners at the origin, and one instance that leaves them there.
struct Data {
  MeshLibrary::Vertex corners[3] = {};
  MeshInstance instance = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1, 1}};
};

void Fill(GLuint buffer, const Data& data, bool instance) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (instance) glBufferData(GL_ARRAY_BUFFER, sizeof data.instance, &data.instance, GL_STATIC_DRAW);
  else glBufferData(GL_ARRAY_BUFFER, sizeof data.corners, data.corners, GL_STATIC_DRAW);
}

// Attribute `a` from `buffer`, as the mesh arrays point it (corner attributes 0..2, then the
// instance's model columns and tint), `at` bytes into its record.
void Point(GLuint a, GLuint buffer, size_t at) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(a);
  if (a < 3) {
    glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, kCornerStride, Offset(at));
  } else {
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(at));
    glVertexAttribDivisor(a, 1);
  }
}

}  // namespace

VertexLayoutWarmup::~VertexLayoutWarmup() {
  glDeleteVertexArrays(1, &merged_);
  glDeleteVertexArrays(1, &apart_);
  glDeleteBuffers(2 + kAttributes, buffers_);
  glDeleteBuffers(1, &indices_);
}

void VertexLayoutWarmup::Init() {
  const Data data;
  glGenBuffers(2 + kAttributes, buffers_);
  glGenBuffers(1, &indices_);
  for (int b = 0; b < 2 + kAttributes; ++b) Fill(buffers_[b], data, b == 1 || b >= 2 + 3);
  static constexpr uint32_t kIndices[3] = {0, 1, 2};
  // Corners: position, normal, colour, one after the other in a record; the instance's five
  // columns likewise.
  const auto at = [](GLuint a) { return a < 3 ? a * 3 * sizeof(float) : (a - 3) * 4 * sizeof(float); };
  glGenVertexArrays(1, &merged_);
  glBindVertexArray(merged_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices, GL_STATIC_DRAW);
  for (GLuint a = 0; a < kAttributes; ++a) Point(a, buffers_[a < 3 ? 0 : 1], at(a));
  glGenVertexArrays(1, &apart_);
  glBindVertexArray(apart_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  for (GLuint a = 0; a < kAttributes; ++a) Point(a, buffers_[2 + a], 0);
  glBindVertexArray(0);
}

void VertexLayoutWarmup::Draw() const {
  for (const GLuint vao : {merged_, apart_}) {
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }
  glBindVertexArray(0);
}

}  // namespace furrow
