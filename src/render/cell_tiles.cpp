#include "render/cell_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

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

void CellTiles::AddCell(const Cell& c, const MeshLibrary::GpuMesh& m) {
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

void CellTiles::Merge(Tile& t, Variant variant, MeshLibrary& meshes) {
  const bool casters = variant == kCastersFull || variant == kCastersSimple;
  const MeshDetail detail = variant == kCastersFull ? MeshDetail::Full
                            : variant == kCastersSimple ? MeshDetail::Simple
                                                        : static_cast<MeshDetail>(static_cast<int>(variant));
  vertices_.clear();
  indices_.clear();
  if (variant == kTopDown) {
    FillTopDown(t, meshes);
  } else {
    for (const Cell& c : t.cells) {
      const MeshLibrary::GpuMesh& m = meshes.mesh(meshes.AtDetail(c.mesh, detail));
      // The same casters as the renderer's kept shadow map takes.
      if (casters && (!c.castShadows || m.flat || m.height * c.height < leastShadowHeight_)) continue;
      AddCell(c, m);
    }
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

namespace {

constexpr float kPerTurn = 1e4f;  // Rect::turn's steps in a radian
constexpr int kQuarterTurn = 15708;  // a quarter turn in those steps
int Millimetres(float metres) { return static_cast<int>(std::lround(metres * 1000.0f)); }

}  // namespace

void CellTiles::FillTopDown(const Tile& t, MeshLibrary& meshes) {
  rects_.clear();
  for (const Cell& c : t.cells) {
    const MeshLibrary::GpuMesh& m = meshes.mesh(meshes.AtDetail(c.mesh, MeshDetail::Distant));
    const size_t first = vertices_.size(), firstIndex = indices_.size();
    AddCell(c, m);
    // The cell's frame about the vertical, within a quarter turn: cells turned by right angles
    // line up as well.
    const float* a = c.model.m;
    int turn = -1;
    if (a[0] * a[0] + a[2] * a[2] > 1e-8f) {
      float angle = std::fmod(std::atan2(a[2], a[0]), kPi * 0.5f);
      if (angle < 0) angle += kPi * 0.5f;
      turn = static_cast<int>(std::lround(angle * kPerTurn)) % kQuarterTurn;
    }
    const float cs = std::cos(static_cast<float>(turn) / kPerTurn), sn = std::sin(static_cast<float>(turn) / kPerTurn);
    const auto& V = vertices_;
    const auto along = [&](uint32_t i) { return V[i].position[0] * cs + V[i].position[2] * sn; };
    const auto across = [&](uint32_t i) { return -V[i].position[0] * sn + V[i].position[2] * cs; };
    const auto upward = [&](size_t tri) {
      const float* p = V[indices_[tri]].position;
      const float* q = V[indices_[tri + 1]].position;
      const float* r = V[indices_[tri + 2]].position;
      const Vec3 n = Cross(Vec3{q[0] - p[0], q[1] - p[1], q[2] - p[2]}, Vec3{r[0] - p[0], r[1] - p[1], r[2] - p[2]});
      const float length = n.Length();
      return length > 1e-10f ? n.y / length : -1.0f;
    };
    // Whether triangles `i` and `i + 3` are the two halves of one level, single-coloured rectangle
    // of the frame, split along its diagonal; fills `r` when they are.
    const auto rectangle = [&](size_t i, Rect& r) {
      if (turn < 0 || upward(i) < 0.9999f || upward(i + 3) < 0.9999f) return false;
      const uint32_t* x = &indices_[i];
      const uint32_t* y = &indices_[i + 3];
      uint32_t shared[2], own[2];
      int nShared = 0;
      own[0] = own[1] = UINT32_MAX;
      for (int k = 0; k < 3; ++k) {
        const bool inY = x[k] == y[0] || x[k] == y[1] || x[k] == y[2];
        if (inY && nShared < 2) shared[nShared++] = x[k];
        else if (!inY) own[0] = x[k];
      }
      for (int k = 0; k < 3; ++k)
        if (y[k] != x[0] && y[k] != x[1] && y[k] != x[2]) own[1] = y[k];
      if (nShared != 2 || own[0] == UINT32_MAX || own[1] == UINT32_MAX) return false;
      const uint32_t corners[4] = {shared[0], shared[1], own[0], own[1]};
      const MeshLibrary::Vertex& v0 = V[corners[0]];
      float u0 = 1e30f, u1 = -1e30f, w0 = 1e30f, w1 = -1e30f;
      for (const uint32_t k : corners) {
        const MeshLibrary::Vertex& v = V[k];
        if (std::abs(v.position[1] - v0.position[1]) > 1e-4f || !std::equal(v.color, v.color + 3, v0.color) ||
            !std::equal(v.normal, v.normal + 3, v0.normal))
          return false;
        u0 = std::min(u0, along(k)), u1 = std::max(u1, along(k)), w0 = std::min(w0, across(k)), w1 = std::max(w1, across(k));
      }
      constexpr float kEps = 1e-3f;
      if (u1 - u0 < kEps || w1 - w0 < kEps) return false;
      // Each corner on a corner of the box, the shared two and the other two opposite.
      const auto onCorner = [&](uint32_t k) {
        return (std::abs(along(k) - u0) < kEps || std::abs(along(k) - u1) < kEps) &&
               (std::abs(across(k) - w0) < kEps || std::abs(across(k) - w1) < kEps);
      };
      const auto opposite = [&](uint32_t p, uint32_t q) {
        return std::abs(std::abs(along(p) - along(q)) - (u1 - u0)) < kEps && std::abs(std::abs(across(p) - across(q)) - (w1 - w0)) < kEps;
      };
      for (const uint32_t k : corners)
        if (!onCorner(k)) return false;
      if (!opposite(shared[0], shared[1]) || !opposite(own[0], own[1])) return false;
      r.turn = turn;
      r.height = Millimetres(v0.position[1]);
      r.y = v0.position[1];
      std::copy(v0.color, v0.color + 3, r.color);
      std::copy(v0.normal, v0.normal + 3, r.normal);
      r.u0 = u0, r.u1 = u1, r.v0 = w0, r.v1 = w1;
      return true;
    };
    // The cell's triangles that face up stay, as its own corners; its rectangles go to rects_.
    size_t kept = firstIndex;
    const size_t end = indices_.size();
    for (size_t i = firstIndex; i < end;) {
      Rect r;
      if (i + 6 <= end && rectangle(i, r)) {
        rects_.push_back(r);
        i += 6;
        continue;
      }
      // Upright and downward faces are edge-on or turned away from above.
      if (upward(i) > 0.01f) std::copy(&indices_[i], &indices_[i] + 3, &indices_[kept]), kept += 3;
      i += 3;
    }
    indices_.resize(kept);
    // A cell made of rectangles alone leaves no corners behind for the driver to shade.
    if (kept == firstIndex) vertices_.resize(first);
  }
  JoinRects(true);
  JoinRects(false);
  for (const Rect& r : rects_) {
    const float angle = static_cast<float>(r.turn) / kPerTurn, cs = std::cos(angle), sn = std::sin(angle);
    const auto corner = [&](float u, float v) {
      MeshLibrary::Vertex w;
      w.position[0] = u * cs - v * sn;
      w.position[1] = r.y;
      w.position[2] = u * sn + v * cs;
      std::copy(r.normal, r.normal + 3, w.normal);
      std::copy(r.color, r.color + 3, w.color);
      return w;
    };
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(corner(r.u0, r.v0));
    vertices_.push_back(corner(r.u0, r.v1));
    vertices_.push_back(corner(r.u1, r.v1));
    vertices_.push_back(corner(r.u1, r.v0));
    // Wound as the cells' own faces, whose corners turn so that Cross gives the normal they face by.
    const float* p = vertices_[base].position;
    const float* q = vertices_[base + 1].position;
    const float* s = vertices_[base + 2].position;
    const bool up = (q[2] - p[2]) * (s[0] - p[0]) - (q[0] - p[0]) * (s[2] - p[2]) > 0;
    const uint32_t b = up ? 1 : 3, d = up ? 3 : 1;
    for (const uint32_t k : {0u, b, 2u, 0u, 2u, d}) indices_.push_back(base + k);
  }
}

void CellTiles::JoinRects(bool alongU) {
  float Rect::*lo = alongU ? &Rect::u0 : &Rect::v0;
  float Rect::*hi = alongU ? &Rect::u1 : &Rect::v1;
  float Rect::*sideLo = alongU ? &Rect::v0 : &Rect::u0;
  float Rect::*sideHi = alongU ? &Rect::v1 : &Rect::u1;
  // Rectangles that may join: the same frame, height, colour and sides (to the millimetre).
  const auto key = [&](const Rect& r) {
    return std::tuple(r.turn, r.height, r.color[0], r.color[1], r.color[2], Millimetres(r.*sideLo), Millimetres(r.*sideHi));
  };
  std::sort(rects_.begin(), rects_.end(), [&](const Rect& a, const Rect& b) {
    const auto ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a.*lo < b.*lo;
  });
  size_t kept = 0;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const Rect& r = rects_[i];
    if (kept > 0) {
      Rect& last = rects_[kept - 1];
      if (key(last) == key(r) && r.*lo <= last.*hi + kTopGap) {
        last.*hi = std::max(last.*hi, r.*hi);
        last.*sideLo = std::min(last.*sideLo, r.*sideLo);
        last.*sideHi = std::max(last.*sideHi, r.*sideHi);
        continue;
      }
    }
    rects_[kept++] = r;
  }
  rects_.resize(kept);
}

}  // namespace furrow
