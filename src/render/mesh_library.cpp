#include "render/mesh_library.h"

#include <algorithm>
#include <array>
#include <map>
#include <cstdint>
#include <ostream>

#include "art/mesh_builder.h"
#include "art/mesh_factory.h"
#include "render/instance_batches.h"

namespace furrow {

namespace {

using PackedVertex = MeshLibrary::Vertex;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

MeshLibrary::~MeshLibrary() {
  for (const auto& m : meshes_) {
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ibo);
    glDeleteVertexArrays(1, &m->vao);
  }
}

int MeshLibrary::Find(std::string_view id) {
  if (auto it = byId_.find(id); it != byId_.end()) return it->second;
  return Upload(id);
}

int MeshLibrary::AtDetail(int index, MeshDetail detail) {
  // This reference survives the Find below, which may grow meshes_: the vector holds pointers, so
  // the GpuMesh itself does not move.
  GpuMesh& m = *meshes_[static_cast<size_t>(index)];
  int& at = m.atDetail[static_cast<int>(detail)];
  if (at < 0) {
    const std::string_view other = QualitySettings::MeshAt(m.id, detail);
    at = other == m.id ? index : Find(other);
  }
  return at;
}

int MeshLibrary::Upload(std::string_view id) {
  auto m = std::make_unique<GpuMesh>();
  m->id = std::string(id);
  MeshData data;
  if (!MeshFactory::Build(id, data)) {
    // The box is registered under the unknown id like any other mesh, so later calls find it and
    // do not log again.
    m->missing = true;
    if (log_) *log_ << "furrow: no mesh \"" << id << "\"; drawing a magenta box in its place\n";
    MeshBuilder(data).Box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Color(1, 0, 1));
    MeshBuilder(data).Finish();
  }
  // Identical corners (same place, normal and colour) become one indexed vertex.
  std::vector<PackedVertex> packed;
  std::vector<uint32_t> indices;
  packed.reserve(data.vertices.size());
  indices.reserve(data.vertices.size());
  // Keys compare by exact value, so corners that share a place but differ in normal stay apart and
  // edges stay hard. A flat, one-coloured quad of two triangles goes from six corners to four
  // vertices and six indices.
  std::map<std::array<float, 9>, uint32_t> seen;
  for (const MeshVertex& v : data.vertices) {
    const std::array<float, 9> key = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                      v.normal.z, v.color.r, v.color.g, v.color.b};
    auto [it, added] = seen.emplace(key, static_cast<uint32_t>(packed.size()));
    if (added) packed.push_back({{key[0], key[1], key[2]}, {key[3], key[4], key[5]}, {key[6], key[7], key[8]}});
    indices.push_back(it->second);
  }
  m->indexCount = static_cast<GLsizei>(indices.size());
  m->boundsCenter = (data.boundsMin + data.boundsMax) * 0.5f;
  // Half the box's diagonal, so the sphere reaches its corners: a 3 x 4 x 0 box gives 2.5.
  m->boundsRadius = (data.boundsMax - data.boundsMin).Length() * 0.5f;
  m->height = data.boundsMax.y - data.boundsMin.y;
  m->flat = m->height < 0.12f;
  m->cell = QualitySettings::MeshAt(m->id, MeshDetail::Simple) != m->id;

  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m->ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);  // kept in the vertex array's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  PointVertexAttributes();
  // These attributes advance once per instance; they have no buffer until BindInstances points
  // them at one.
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  // Cells and their stand-ins: what tiles are merged from. Any other mesh drops its copy.
  if (m->cell || QualitySettings::IsStandIn(m->id)) {
    // Moving empties both vectors, so this must follow the uploads that read them.
    m->vertices = std::move(packed);
    m->indices = std::move(indices);
  }

  const int index = static_cast<int>(meshes_.size());
  meshes_.push_back(std::move(m));
  byId_.emplace(std::string(id), index);
  return index;
}

void MeshLibrary::PointVertexAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, color)));
}

void MeshLibrary::BindInstances(int index, GLuint instanceBuffer, size_t first) const {
  const GpuMesh& m = mesh(index);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The starting instance is built into the offsets: at 80 bytes per MeshInstance, first = 10 puts
  // the matrix at byte 800 and the tint at 864.
  const size_t base = first * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + c * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, color)));
}

}  // namespace furrow
