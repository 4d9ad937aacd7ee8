#include "render/cell_tiles.h"

#include <algorithm>
#include <cmath>

namespace furrow {

CellTiles::~CellTiles() {
  for (Tile& t : tiles_)
    for (Merged& m : t.merged) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
      glDeleteVertexArrays(1, &m.vao);
    }
}

void CellTiles::Clear() {
  for (size_t i = 0; i < used_; ++i) {
    Tile& t = tiles_[i];
    t.cells.clear();
    t.changed = false;
    for (Merged& m : t.merged) m.stale = true, m.indexCount = 0;
  }
  used_ = 0;
  byKey_.clear();
  anyChanged_ = false;
}

int64_t CellTiles::KeyOf(int x, int z, int layer) {
  return (static_cast<int64_t>(x) & 0xFFFFFF) << 32 | (static_cast<int64_t>(z) & 0xFFFFFF) << 8 | (layer & 0xFF);
}

int CellTiles::TileAt(const Vec3& position, int layer) {
  const int x = static_cast<int>(std::floor(position.x / kSide)), z = static_cast<int>(std::floor(position.z / kSide));
  const int64_t key = KeyOf(x, z, layer);
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  if (used_ == tiles_.size()) tiles_.emplace_back();
  Tile& t = tiles_[used_];
  t.key = key;
  t.layer = layer;
  t.cells.clear();
  t.changed = false;
  t.made = false;
  const int index = static_cast<int>(used_++);
  byKey_.emplace(key, index);
  return index;
}

void CellTiles::MarkChanged(int tile) {
  tiles_[static_cast<size_t>(tile)].changed = true;
  anyChanged_ = true;
}

void CellTiles::BeginRefill() {
  for (size_t i = 0; i < used_; ++i)
    if (tiles_[i].changed) tiles_[i].cells.clear();
}

int CellTiles::EndRefill(MeshLibrary& meshes, unsigned eager) {
  int refilled = 0;
  for (size_t i = 0; i < used_; ++i) {
    Tile& t = tiles_[i];
    if (!t.changed) continue;
    t.changed = false;
    ++refilled;
    for (Merged& m : t.merged) m.stale = true;
    // A new tile is merged at every detail at once, so that a view moving over the field later
    // finds its buffers made; after that only what is drawn is merged again.
    if (!t.made && !t.cells.empty()) {
      t.made = true;
      for (int v = 0; v < kVariants; ++v)
        if (eager & (1u << v)) Merge(t, static_cast<Variant>(v), meshes);
    }
    // The box round every detail's sphere: the stand-ins keep the full mesh's footprint and height.
    t.min = Vec3{1e30f, 1e30f, 1e30f};
    t.max = Vec3{-1e30f, -1e30f, -1e30f};
    for (const Cell& c : t.cells) {
      const MeshLibrary::GpuMesh& m = meshes.mesh(c.mesh);
      const Vec3 centre = c.model.MultiplyPoint3x4(m.boundsCenter);
      const float r = m.boundsRadius * c.scale;
      t.min = Vec3{std::min(t.min.x, centre.x - r), std::min(t.min.y, centre.y - r), std::min(t.min.z, centre.z - r)};
      t.max = Vec3{std::max(t.max.x, centre.x + r), std::max(t.max.y, centre.y + r), std::max(t.max.z, centre.z + r)};
    }
  }
  anyChanged_ = false;
  return refilled;
}

void CellTiles::MergeStale(MeshLibrary& meshes, unsigned variants) {
  for (size_t i = 0; i < used_; ++i)
    for (int v = 0; v < kVariants; ++v)
      if (variants & (1u << v) && tiles_[i].merged[v].stale && !tiles_[i].cells.empty()) Merge(tiles_[i], static_cast<Variant>(v), meshes);
}

const CellTiles::Merged& CellTiles::MeshOf(int tile, Variant variant, MeshLibrary& meshes) {
  Tile& t = tiles_[static_cast<size_t>(tile)];
  if (t.merged[variant].stale) Merge(t, variant, meshes);
  return t.merged[variant];
}

void CellTiles::Merge(Tile& t, Variant variant, MeshLibrary& meshes) {
  const bool casters = variant == kCastersFull || variant == kCastersSimple;
  const MeshDetail detail = variant == kCastersFull ? MeshDetail::Full
                            : variant == kCastersSimple ? MeshDetail::Simple
                                                        : static_cast<MeshDetail>(static_cast<int>(variant));
  vertices_.clear();
  indices_.clear();
  for (const Cell& c : t.cells) {
    const int index = meshes.AtDetail(c.mesh, detail);
    const MeshLibrary::GpuMesh& m = meshes.mesh(index);
    // The same casters as the renderer's kept shadow map takes.
    if (casters && (!c.castShadows || m.flat || m.height * c.height < leastShadowHeight_)) continue;
    const auto base = static_cast<uint32_t>(vertices_.size());
    const float* a = c.model.m;
    for (const MeshLibrary::Vertex& v : m.vertices) {
      MeshLibrary::Vertex w;
      const float* p = v.position;
      const float* n = v.normal;
      for (int k = 0; k < 3; ++k) {
        w.position[k] = a[k] * p[0] + a[4 + k] * p[1] + a[8 + k] * p[2] + a[12 + k];
        // As the mesh shader turns normals (its fragment stage normalizes them).
        w.normal[k] = a[k] * n[0] + a[4 + k] * n[1] + a[8 + k] * n[2];
        w.color[k] = v.color[k] * c.tint[k];
      }
      vertices_.push_back(w);
    }
    for (const uint32_t i : m.indices) indices_.push_back(base + i);
  }
  Merged& g = t.merged[variant];
  if (g.facings.capacity() == 0) g.facings.reserve(kMaxFacings + 1);
  g.stale = false;
  g.indexCount = static_cast<GLsizei>(indices_.size());
  ++merges_;
  SortByFacing(g);
  if (indices_.empty()) return;
  if (g.vao == 0) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    MeshLibrary::PointVertexAttributes();  // the model matrix and tint stay constant attributes
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  }
  glBindVertexArray(g.vao);
  const size_t vertexBytes = vertices_.size() * sizeof(MeshLibrary::Vertex), indexBytes = indices_.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  if (vertexBytes > g.vertexBytes) {
    g.vertexBytes = vertexBytes + vertexBytes / 4;  // room for the cells to grow into
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertexBytes), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
  if (indexBytes > g.indexBytes) {
    g.indexBytes = indexBytes + indexBytes / 4;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexBytes), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), sorted_.data());
  glBindVertexArray(0);
}

void CellTiles::SortByFacing(Merged& g) {
  g.facings.clear();
  const size_t triangles = indices_.size() / 3;
  facingOf_.resize(triangles);
  outAlong_.assign(triangles, 0.0f);
  constexpr uint8_t kAlways = 255;
  for (size_t i = 0; i < triangles; ++i) {
    const auto corner = [&](size_t k) {
      const float* p = vertices_[indices_[i * 3 + k]].position;
      return Vec3{p[0], p[1], p[2]};
    };
    const Vec3 a = corner(0), b = corner(1), c = corner(2);
    Vec3 n = Cross(b - a, c - a);
    const float length = n.Length();
    uint8_t which = kAlways;
    if (length > 1e-8f) {
      n = n * (1.0f / length);
      // Outwards, as the shading normal points.
      const float* s = vertices_[indices_[i * 3]].normal;
      if (Dot(n, Vec3{s[0], s[1], s[2]}) < 0) n = -n;
      const float d = Dot(n, a);
      for (size_t f = 0; f < g.facings.size() && which == kAlways; ++f)
        if (Dot(g.facings[f].normal, n) > 0.9999f) which = static_cast<uint8_t>(f);
      if (which == kAlways && g.facings.size() < kMaxFacings) {
        which = static_cast<uint8_t>(g.facings.size());
        g.facings.push_back({n, d, 0, 0, false});
      }
      if (which != kAlways) {
        Facing& f = g.facings[which];
        f.nearest = std::min(f.nearest, d);
        ++f.count;
        outAlong_[i] = d;  // the mixed run keeps the cells' order
      }
    }
    facingOf_[i] = which;
  }
  // The mixed run last, then each facing's run in order. Within a run the faces go from the
  // furthest out along its normal inwards: an eye that sees them meets them in that order, so the
  // nearer ones are drawn first and the depth test spares the pixels they hide behind them.
  size_t mixed = 0;
  for (const uint8_t w : facingOf_) mixed += w == kAlways;
  if (mixed > 0) g.facings.push_back({Vec3{}, 0, 0, static_cast<uint32_t>(mixed), true});
  const auto runOf = [&](uint32_t tri) -> size_t { return facingOf_[tri] == kAlways ? g.facings.size() - 1 : facingOf_[tri]; };
  order_.resize(triangles);
  for (size_t i = 0; i < triangles; ++i) order_[i] = static_cast<uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const size_t ra = runOf(a), rb = runOf(b);
    if (ra != rb) return ra < rb;
    if (outAlong_[a] != outAlong_[b]) return outAlong_[a] > outAlong_[b];
    return a < b;
  });
  uint32_t at = 0;
  for (Facing& f : g.facings) f.first = at, at += f.count * 3;
  sorted_.resize(indices_.size());
  for (size_t k = 0; k < triangles; ++k) std::copy(&indices_[order_[k] * 3], &indices_[order_[k] * 3] + 3, &sorted_[k * 3]);
  for (Facing& f : g.facings) f.count *= 3;
}

}  // namespace furrow
