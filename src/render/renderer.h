#pragma once
// Draws the 3D scene as the active camera sees it: every visible MeshRenderer, lit by the
// scene's directional sun with a shadow map (see below), over a sky gradient, with distance fog, and the
// particles of every emitter as camera-facing billboards. It only reads the scene graph.
// Renderers are grouped by mesh into instance buffers that keep their storage between frames;
// field cells are merged into tiles of the ground instead (CellTiles), each drawn at the detail
// its distance asks for.
//
// The sun's shadow map stands still in the world (its middle moves in steps as the view does)
// and is kept in two depth textures: one of everything that has stood still for a while, drawn
// again only where such a caster changed, appeared or went (a cell worked, a prop moved) or all
// of it when the sun or the quality changes; and the one the scene reads, a copy of
// the first with this frame's moving casters (the tractor, the farmer) drawn over it. Casters
// lower than kLeastShadowHeight (seedlings, stubble) cast none: their shadow is too small to see.
// When the middle steps, the kept map is moved by whole texels (a step is a whole number of
// them) and only the strips it newly covers are drawn.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "render/cell_tiles.h"
#include "render/gl.h"
#include "render/gl_shader.h"
#include "render/instance_batches.h"
#include "render/mat4.h"
#include "platform/core/math.h"
#include "render/mesh_library.h"
#include "render/quality_settings.h"
#include "render/shadow_regions.h"
#include "render/vertex_layout_warmup.h"

namespace furrow {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class World;

class Renderer {
 public:
  /// Half the side of the square around the view that receives sun shadows, in metres.
  static constexpr float kShadowHalfExtent = 45.0f;
  /// Casters lower than this (metres) cast no shadow.
  static constexpr float kLeastShadowHeight = 0.25f;
  /// Frames a caster must stand still before it joins the kept shadow map.
  static constexpr int kStillFrames = 30;

  /// What the last frame drew.
  struct Stats {
    int drawCalls = 0;
    /// Triangles sent to the rasterizer, every pass (shadow map and mini map included).
    size_t triangles = 0;
    size_t instances = 0;
    size_t culled = 0;
    size_t particles = 0;
    /// Texels of the kept shadow map drawn again this frame (0 while nothing still changed).
    long staticShadowTexels = 0;
    /// Casters drawn in this frame's moving pass.
    size_t movingCasters = 0;
    /// Tiles of field cells drawn in the scene, and tiles that took their cells again this frame
    /// because one changed.
    size_t cellTiles = 0;
    int tilesRefilled = 0;
    /// Of the cell tiles, those wholly off the shadow map, drawn without the shadow lookup.
    size_t sunlitTiles = 0;
    /// Triangles of tiles on the shadow map drawn without the lookup: their faces are turned
    /// from the sun.
    size_t turnedFromSun = 0;
    /// Triangles of tiles drawn by the tile programs, which work the fog out at the corners
    /// (the mesh programs do it per pixel, for faces too large to blend it across).
    size_t fogAtCorners = 0;
    /// Tile meshes merged this frame (a tile merges the details it is drawn at).
    int tileMerges = 0;
    bool hadCamera = false;
  };

  /// `log` (optional) receives one line per unknown mesh id.
  explicit Renderer(std::ostream* log = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Makes the GL objects; needs a current GL 3.3 context. False with a reason in `error`.
  bool Init(std::string& error);
  /// Draws `world` into the bound framebuffer, `width` x `height` pixels. Without an active
  /// camera the frame is the sky colour alone.
  void Render(const World& world, int width, int height);

  /// Draws the scene seen straight down into the rectangle `x`, `y` (bottom-left, pixels),
  /// `w` x `h` of the bound framebuffer: centred on `centre`, turned so that a heading of
  /// `yawDeg` points up, `metresAcross` wide, opaque throughout (alpha 1). Draws what the last
  /// Render gathered, so call it after Render in the same frame. Leaves the scissor test on.
  void RenderTopDown(const Vec3& centre, float yawDeg, float metresAcross, int x, int y, int w, int h);

  /// The game's quality level (0..5), as QualitySettings has it: shadow map size (none at the
  /// two lowest) and draw distance. Multisampling and resolution are the caller's (GameView).
  void SetQualityLevel(int level) { settings_ = QualitySettings::ForLevel(level); }
  static constexpr int kFirstShadowedQuality = 2;
  const QualitySettings& quality() const { return settings_; }
  /// Side of the shadow map now in use, texels (0 before the first shadowed frame).
  int shadowMapSize() const { return shadowSize_; }

  /// Field cells merged into tiles (the default), or drawn as instances of their meshes one by
  /// one (to compare the two pictures).
  void SetMergedCells(bool on) { mergedCells_ = on; }

  const Stats& stats() const { return stats_; }
  MeshLibrary& meshes() { return meshes_; }

 private:
  struct Frame;
  // Where one gathered renderer stands and what it draws, kept while neither changes.
  struct Placed {
    // Whose it is: the object's creation serial and the renderer (compared, never followed: the
    // renderer may be gone by the next gathering).
    uint64_t serial = 0;
    const MeshRenderer* renderer = nullptr;
    uint64_t version = 0;
    uint64_t checkedIn = 0;  // the pass that last compared it with its renderer
    int named = -1;
    float scale = 1.0f;  // largest axis of the world scale, for the bounding sphere
    float height = 1.0f;  // the world scale's height
    Mat4 model = Mat4::Identity();
    // The shadow: the frame it last moved in, and whether it is in the kept map, with the
    // sphere it was drawn there with (what to draw again when it goes).
    int64_t lastMoved = -kStillFrames - 1;
    bool inStatic = false;
    bool carried = false;  // paired with a renderer by the last gathering
    int shadowMesh = -1;
    Vec3 staticCentre{};
    float staticRadius = 0;
    // The cells' tile (-1 when it is drawn on its own), and what the tile merged of it.
    int tile = -1;
    int tiledNamed = -1;
    uint64_t tiledVersion = 0;
    float tiledTint[3] = {0, 0, 0};
    bool tiledCasts = false;
  };
  // A tile drawn in this pass, at a distance, near ones first.
  struct DrawnTile {
    int tile = 0;
    CellTiles::Variant variant = CellTiles::kFull;
    float depth = 0;
  };
  // What the kept shadow map was drawn for; another key draws all of it again.
  struct ShadowKey {
    Vec3 centre{};
    Vec3 toSun{};
    int side = 0;
    bool simpleCells = false;
    bool valid = false;
    bool operator==(const ShadowKey& o) const {
      return valid && o.valid && side == o.side && simpleCells == o.simpleCells && centre.x == o.centre.x && centre.y == o.centre.y &&
             centre.z == o.centre.z && toSun.x == o.toSun.x && toSun.y == o.toSun.y && toSun.z == o.toSun.z;
    }
  };
  void Gather(const World& world);
  // Puts the field cells into their tiles and refills the tiles where a cell changed.
  void SortCells();
  // The tiles `f` sees, at the detail of their distance.
  void CollectTiles(const Frame& f);
  // Which of a tile's runs of faces a draw takes, by the way they face the sun: a run turned
  // from it has no sun to lose, so it is drawn without the shadow lookup.
  enum class SunSide { kAll, kToward, kAway };
  // `eye` (null: none) leaves out the runs of triangles that all face away from it; `side` and
  // `toSun` pick the runs by the sun.
  void DrawTiles(const std::vector<DrawnTile>& tiles, const Vec3* eye, SunSide side = SunSide::kAll, const Vec3& toSun = {});
  static void ConstantInstance();
  const Placed& PlacedOf(size_t index);
  void Collect(const Frame& f);
  // Sets the lit mesh programs' uniforms for `f`; the shadowed one only when `f` has shadows.
  void SetMeshUniforms(const Frame& f);
  // Whether the world box `lo`..`hi` lies wholly off `f`'s shadow map.
  bool OffShadowMap(const Frame& f, const Vec3& lo, const Vec3& hi) const;
  void SunOf(Frame& f) const;
  void SizeShadowMap(int side);
  // `pass` 0 is the scene, 1 the map: each has its own buffer, so filling the map's does not
  // wait for the scene's queued draws that still read theirs.
  // `pass` 2 and 3 are the kept and the moving shadow casters.
  void Upload(int pass, const InstanceBatches& batches);
  void Upload(int pass) { Upload(pass, batches_); }
  // Gives every pass's batches room for the meshes made so far, so that a pass meeting a mesh
  // later (a kept map redrawn, a caster that starts to move) does not make it then.
  void ReserveBatches();
  // Sorts the shadow casters into still and moving and marks what the kept map must draw again.
  void TrackCasters(const Frame& f);
  void MarkStatic(const Frame& f, const Vec3& centre, float radius);
  // Plans moving the kept map from the last key's light to this frame's; false when it must be
  // drawn whole instead (another sun, size or cell detail, or a jump past the map).
  bool PlanShift(const ShadowKey& key, const Frame& f);
  void ShiftStatic();
  void ShiftDepth();
  // Runs the map's moves once on one texel, so the driver builds their code before a step needs it.
  void WarmShifts();
  void DrawShadowBatches(const InstanceBatches& batches);
  void CopyStaticShadow(const ShadowRegions::Rect& r);
  void DrawShadows(const Frame& f);
  static int SkyBottomRow(const Frame& f);
  void DrawSky(const Frame& f);
  void DrawMeshes(const Frame& f);
  void DrawParticles(const Frame& f);
  // Runs `program` once with each vertex layout a mesh may have, the first time it is used
  // (with the state of the pass it is bound for), so the driver builds all its code then.
  void WarmLayouts(const GlShader& program);

  MeshLibrary meshes_;
  InstanceBatches batches_;
  CellTiles tiles_{kLeastShadowHeight};
  bool mergedCells_ = true;
  unsigned eagerTiles_ = 0;  // the tile meshes merged with every tile (bits per CellTiles::Variant)
  std::vector<DrawnTile> drawnTiles_, shadowTiles_;  // this pass's, and the kept shadow map's
  std::vector<DrawnTile> sunlitTiles_;  // this pass's wholly off the shadow map: all in the sun
  std::vector<DrawnTile> warmTile_;  // the one tile drawn when the map's passes are warmed
  std::vector<GLsizei> runCounts_;
  std::vector<const void*> runStarts_;
  GlShader meshShader_, unshadowedShader_, tileShader_, unshadowedTileShader_, shadowShader_, shiftShader_, skyShader_, particleShader_;
  GLuint instanceBuffers_[4] = {0, 0, 0, 0};
  size_t instanceCapacity_[4] = {0, 0, 0, 0};
  GLuint instanceBuffer_ = 0;  // the one the pass being drawn reads
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;  // what the scene reads
  GLuint staticFbo_ = 0, staticTexture_ = 0;  // the kept casters alone
  InstanceBatches staticBatches_, movingBatches_;
  ShadowRegions staticDirty_;
  ShadowRegions::Rect movingRect_, lastMovingRect_;  // where this frame's and the last moving pass draw
  ShadowKey shadowKey_;
  Mat4 keptLightViewProj_ = Mat4::Identity();  // the light the kept map was drawn with
  // A move of the kept map waiting for this frame's shadow pass: texels to read from, and the
  // change of depth.
  struct Shift {
    int x = 0, y = 0;
    float depth = 0;
    bool pending = false;
  } shift_;
  bool copyWhole_ = false;  // the scene's map is a copy of the kept one all over again
  bool warmShifts_ = false;  // the map's moves and strips have not run at its size yet
  GLuint shiftSampler_ = 0;  // plain depth reads of the kept map, no comparison
  int64_t frameCount_ = 0;
  // Counts the passes over the scene (Render, RenderTopDown): nothing moves within one, so a
  // renderer is compared with its transform and mesh once in each.
  uint64_t pass_ = 0;
  // Where the kept casters the last gathering lost were drawn in the kept map.
  struct Dropped {
    Vec3 centre{};
    float radius = 0;
  };
  std::vector<Dropped> dropped_;
  GLuint emptyVao_ = 0;
  VertexLayoutWarmup layouts_;
  unsigned warmedPrograms_ = 0;  // bits: the mesh, unshadowed and shadow programs
  GLuint particleVao_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
  size_t particleCapacity_ = 0;
  // Scratch kept between frames so a frame allocates nothing once the scene has been seen.
  std::vector<MeshRenderer*> renderers_;
  std::vector<Placed> placed_, previousPlaced_;  // one per renderer, in renderers_'s order
  uint64_t gatheredWorld_ = 0, gatheredVersion_ = 0;
  // The gathering (and mesh count) the instance lists were last given room for: a mesh's list holds as many as
  // draw that mesh, so a view that comes to see more of them (the mini map moving over a
  // field's edge) allocates nothing.
  uint64_t roomFor_ = 0;
  std::vector<uint32_t> meshUsers_;
  std::vector<Light*> lights_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<float> particleData_;
  Stats stats_;
  QualitySettings settings_ = QualitySettings::ForLevel(QualitySettings::kLevels - 1);
  int shadowSize_ = 0;
};

}  // namespace furrow
