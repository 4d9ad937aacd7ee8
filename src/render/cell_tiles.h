#pragma once
// Field cells merged into square tiles of the ground: each tile is one mesh per detail, its
// corners already in world space with the cells' tints baked into their colours, kept in GL
// buffers. A field of thousands of cells becomes a few dozen draws whose vertices the driver
// need not transform by a matrix each, and a tile's detail follows its distance. A tile is
// merged again only when one of its cells changed (mesh, tint, pose, shown or hidden), and then
// only at the details that are drawn; the storage is kept, so a steady frame allocates nothing.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "render/gl.h"
#include "render/mat4.h"
#include "render/mesh_library.h"
#include "render/quality_settings.h"

namespace furrow {

class CellTiles {
 public:
  /// Side of a tile, metres: small enough for the detail to follow distance, large enough that a
  /// field is a few dozen draws.
  static constexpr float kSide = 4.0f;
  /// What a tile is merged for: the four details seen, the shadow casters at full and simple, and
  /// the view from straight above (the map): the distant cells' faces that look up, each run of
  /// like rectangles (same colour and height, lined up, apart by under kTopGap) as one rectangle.
  enum Variant { kFull, kMiddle, kSimple, kDistant, kCastersFull, kCastersSimple, kTopDown, kVariants };
  /// Widest gap a run of the view from above closes, metres: the cells' own gaps are up to 10 cm
  /// (a tenth of a map pixel in a level) and the stripes within a cell are 19 cm or more apart.
  static constexpr float kTopGap = 0.12f;
  static Variant VariantAt(MeshDetail detail) { return static_cast<Variant>(static_cast<int>(detail)); }
  static Variant CastersAt(MeshDetail detail) { return detail == MeshDetail::Full ? kCastersFull : kCastersSimple; }

  /// One cell as its tile merges it.
  struct Cell {
    Mat4 model;
    int mesh = -1;  // the full mesh; the others are its stand-ins
    float tint[3] = {1, 1, 1};
    float scale = 1;  // largest axis of the world scale
    float height = 1;  // the world scale's height
    bool castShadows = true;
  };
  /// Triangles of a merged mesh that face one way (the cells of a tile stand turned alike, so
  /// their sides share a few directions), in a run of its indices. From a place where every one
  /// of them faces away, the run need not go to the driver: it would cull them all anyway, after
  /// transforming their corners.
  struct Facing {
    Vec3 normal{};
    float nearest = 0;  // least Dot(normal, corner) over the run: in front of it, some face the eye
    uint32_t first = 0, count = 0;  // indices
    bool always = false;  // mixed directions (cones past kMaxFacings, slivers): always drawn
  };
  static constexpr size_t kMaxFacings = 24;
  /// One merged mesh of a tile.
  struct Merged {
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t vertexBytes = 0, indexBytes = 0;  // capacity of the buffers
    GLsizei indexCount = 0;
    std::vector<Facing> facings;
    bool stale = true;
  };

  /// `leastShadowHeight`: casters lower than this (metres) are left out of the casters' meshes.
  explicit CellTiles(float leastShadowHeight) : leastShadowHeight_(leastShadowHeight) {}
  ~CellTiles();
  CellTiles(const CellTiles&) = delete;
  CellTiles& operator=(const CellTiles&) = delete;

  /// Forgets every tile (another world); the GL objects are kept for the next.
  void Clear();
  /// The tile of the cell at `position` on `layer`, made when new.
  int TileAt(const Vec3& position, int layer);
  /// Tile `tile` lost, gained or changed a cell: it takes its cells again by the next Refill.
  void MarkChanged(int tile);
  bool anyChanged() const { return anyChanged_; }
  bool changed(int tile) const { return tiles_[static_cast<size_t>(tile)].changed; }
  /// Refilling the changed tiles: Begin, then Add every cell of a changed tile, then End, which
  /// works out their bounds and leaves their meshes to be merged when next drawn; a new tile's
  /// meshes in `eager` (a bit per Variant, those the quality can draw) are merged at once. Returns
  /// the number of tiles refilled.
  void BeginRefill();
  void Add(int tile, const Cell& cell) { tiles_[static_cast<size_t>(tile)].cells.push_back(cell); }
  int EndRefill(MeshLibrary& meshes, unsigned eager);

  /// Merges every tile's stale meshes in `variants` (bits as for EndRefill): the quality changed.
  void MergeStale(MeshLibrary& meshes, unsigned variants);

  size_t size() const { return used_; }
  bool empty(int tile) const { return tiles_[static_cast<size_t>(tile)].cells.empty(); }
  int layer(int tile) const { return tiles_[static_cast<size_t>(tile)].layer; }
  /// The box round the tile's cells, world space.
  const Vec3& boundsMin(int tile) const { return tiles_[static_cast<size_t>(tile)].min; }
  const Vec3& boundsMax(int tile) const { return tiles_[static_cast<size_t>(tile)].max; }
  /// Tile `tile`'s mesh for `variant`, merged first if a cell changed since.
  const Merged& MeshOf(int tile, Variant variant, MeshLibrary& meshes);
  /// Merged meshes built since the last call (a figure for tests and the bench).
  int TakeMerges() {
    const int n = merges_;
    merges_ = 0;
    return n;
  }

 private:
  struct Tile {
    int64_t key = 0;
    int layer = 0;
    std::vector<Cell> cells;
    Vec3 min{}, max{};
    Merged merged[kVariants];
    bool changed = false;
    bool made = false;  // merged once since it was made
  };
  static int64_t KeyOf(int x, int z, int layer);
  void Merge(Tile& t, Variant variant, MeshLibrary& meshes);
  // The world-space corners of one cell's mesh `m` into vertices_ and indices_.
  void AddCell(const Cell& c, const MeshLibrary::GpuMesh& m);
  // The tile's cells as seen from straight above into vertices_ and indices_.
  void FillTopDown(const Tile& t, MeshLibrary& meshes);
  // A level, single-coloured rectangle facing up, in a frame turned `turn` about the vertical
  // (ten-thousandths of a radian, within a quarter turn): u along the frame's x, v along its z.
  struct Rect {
    int turn = 0;
    int height = 0;  // millimetres, for grouping; `y` is the height drawn
    float y = 0;
    float color[3] = {0, 0, 0};
    float normal[3] = {0, 1, 0};
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  };
  // Joins the rectangles lying in a row along u (`alongU`) or v, then those left in a row the other way.
  void JoinRects(bool alongU);

  float leastShadowHeight_;
  std::vector<Tile> tiles_;  // [0, used_) are this world's; the rest wait with their buffers
  size_t used_ = 0;
  std::unordered_map<int64_t, int> byKey_;
  bool anyChanged_ = false;
  int merges_ = 0;
  // Puts indices_ in runs of one facing each, into g.facings and sorted_.
  void SortByFacing(Merged& g);
  // Scratch kept between merges.
  std::vector<MeshLibrary::Vertex> vertices_;
  std::vector<uint32_t> indices_, sorted_;
  std::vector<uint8_t> facingOf_;  // per triangle
  std::vector<float> outAlong_;  // per triangle: Dot(its normal, its corner)
  std::vector<uint32_t> order_;  // triangles in drawing order
  std::vector<Rect> rects_;
};

}  // namespace furrow
