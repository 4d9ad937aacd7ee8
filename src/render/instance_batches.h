#pragma once
// Groups what is drawn this frame by mesh (and whether it casts shadows), so a field of
// thousands of cells is a handful of instanced draws. Each instance carries its own model matrix
// and tint. The lists keep their storage between frames: once a scene has been shown, refilling
// them allocates nothing, nor does a mesh's first few instances in a pass.

#include <cstddef>
#include <span>
#include <vector>

namespace furrow {

/// One drawn copy of a mesh: model matrix (column-major) and tint, as the shaders read it.
struct MeshInstance {
  float model[16];
  float color[4];
};

class InstanceBatches {
 public:
  /// A run of instances of one mesh in packed().
  struct Batch {
    int mesh = 0;
    bool castShadows = true;
    size_t first = 0;
    size_t count = 0;
  };

  /// Starts a frame with meshes 0..meshCount-1; drops last frame's instances.
  void Begin(size_t meshCount);
  /// Makes room for `count` instances of `mesh` (casting shadows or not) in one frame.
  void ReserveMesh(int mesh, bool castShadows, size_t count);
  /// Makes room for meshes 0..meshCount-1 now, keeping this frame's instances.
  void Reserve(size_t meshCount) { Grow(meshCount * 2); }
  /// Adds an instance of `mesh` (grows the mesh range when needed).
  void Add(int mesh, bool castShadows, const MeshInstance& instance);
  /// Packs the instances into one array, mesh by mesh, and lists the batches.
  void Finish();
  /// Makes room for as many instances of each mesh as `other` holds, so a frame that adds
  /// those later allocates nothing (the moving casters, any of which the kept ones may become).
  void ReserveFor(const InstanceBatches& other);

  /// Every instance of the frame, batch after batch (valid after Finish).
  std::span<const MeshInstance> packed() const { return packed_; }
  /// The non-empty batches in mesh order.
  std::span<const Batch> batches() const { return batches_; }
  size_t instanceCount() const { return packed_.size(); }

 private:
  // Makes lists up to `slots`, each with room for a few instances.
  void Grow(size_t slots);

  std::vector<std::vector<MeshInstance>> lists_;  // [mesh * 2 + (casts ? 0 : 1)]
  std::vector<MeshInstance> packed_;
  std::vector<Batch> batches_;
};

}  // namespace furrow
