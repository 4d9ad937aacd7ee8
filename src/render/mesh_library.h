#pragma once
// The meshes on the GPU, by id. A mesh is made by the art code the first time its id is drawn and
// stays until the library goes. An id the art code does not know draws as a small magenta box,
// reported once on the log.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "render/gl.h"
#include "render/quality_settings.h"

namespace furrow {

class MeshLibrary {
 public:
  /// What the GPU holds per vertex: position, normal, colour.
  struct Vertex {
    float position[3];
    float normal[3];
    float color[3];
  };
  /// One uploaded mesh.
  struct GpuMesh {
    std::string id;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    /// Indices drawn (three per triangle); corners shared by the triangles of one facet are
    /// stored once, so the vertex stage runs fewer times.
    GLsizei indexCount = 0;
    /// Sphere around the mesh in its own frame, for culling.
    Vec3 boundsCenter{};
    float boundsRadius = 0.0f;
    /// Lies flat (under 12 cm high: ground, road, bare cells): its shadow would fall on itself,
    /// so the shadow pass skips it.
    bool flat = false;
    /// Height of the mesh in its own frame, metres.
    float height = 0.0f;
    /// Drawn as the magenta stand-in.
    bool missing = false;
    /// Index of the mesh drawn for this one at each MeshDetail (-1 until first asked).
    int atDetail[4] = {-1, -1, -1, -1};
    /// A field cell's mesh (it has stand-ins): cells are merged into tiles, so their corners stay
    /// here too.
    bool cell = false;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };

  /// `log` receives the one line per unknown id (not owned; may be null).
  explicit MeshLibrary(std::ostream* log = nullptr) : log_(log) {}
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// Index of the mesh `id`, made and uploaded on first use (needs a current GL context).
  int Find(std::string_view id);
  /// Index of the mesh drawn in place of mesh `index` at `detail` (QualitySettings::MeshAt;
  /// itself when it has no stand-in); the stand-in is made on first use, then remembered.
  int AtDetail(int index, MeshDetail detail);
  const GpuMesh& mesh(int index) const { return *meshes_[static_cast<size_t>(index)]; }
  size_t size() const { return meshes_.size(); }

  /// Points the instance attributes (locations 3..7: model matrix columns, tint) of mesh
  /// `index`'s vertex array at `instanceBuffer` from instance `first` on. Binds that array.
  void BindInstances(int index, GLuint instanceBuffer, size_t first) const;
  /// Points attributes 0..2 of the bound vertex array at the bound array buffer of Vertex.
  static void PointVertexAttributes();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int Upload(std::string_view id);

  std::ostream* log_;
  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> byId_;
};

}  // namespace furrow
