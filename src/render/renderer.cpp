#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_emitter.h"
#include "render/gl_texture.h"
#include "render/mat4.h"
#include "render/render_shaders.h"

namespace furrow {

namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// A camera sees layers 0..31 by its mask; any other layer always.
bool LayerSeen(uint32_t mask, int layer) { return layer < 0 || layer >= 32 || (mask & (1u << layer)); }

// How far a box of half-size `half` reaches along row `row` of `m` from its middle.
float ReachAlong(const Mat4& m, int row, const Vec3& half) {
  return std::abs(m.at(row, 0)) * half.x + std::abs(m.at(row, 1)) * half.y + std::abs(m.at(row, 2)) * half.z;
}

void SetVec3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetColor(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }
// How far past edge-on (the cosine) a run of tile faces must turn from the sun to be drawn
// without the shadow lookup: a face merged into the run may lean up to a degree from its normal.
constexpr float kTurnedFromSun = 0.02f;
// The sun's view: its depth range, and the steps its middle moves in (a step across is an
// eighth of the map's side, a whole number of texels at every size).
constexpr float kShadowNear = 1.0f, kShadowFar = 400.0f, kShadowDepthStep = 50.0f;

Color Scaled(const Color& c, float s) { return {std::min(1.0f, c.r * s), std::min(1.0f, c.g * s), std::min(1.0f, c.b * s), c.a}; }

}  // namespace

// Everything one frame's passes share, worked out once.
struct Renderer::Frame {
  int width = 0, height = 0;
  const Camera* camera = nullptr;
  Vec3 eye{};
  Quat rotation{};
  Mat4 view, viewProj, lightViewProj;
  float tanHalfX = 1, tanHalfY = 1, nearClip = 0.3f, farClip = 1000;
  // A top-down map is orthographic: half its extent in metres, no perspective.
  bool orthographic = false;
  float halfWidth = 1, halfHeight = 1;
  float fogStart = 80, fogEnd = 300;
  uint32_t cullingMask = ~0u;
  Vec3 toSun{0, 1, 0};
  Color sunColor = Color::White();
  bool shadows = false;
  Color zenith, horizon, ground;
};

Renderer::Renderer(std::ostream* log) : meshes_(log) {}

Renderer::~Renderer() {
  glDeleteBuffers(4, instanceBuffers_);
  glDeleteFramebuffers(1, &staticFbo_);
  glDeleteTextures(1, &staticTexture_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteSamplers(1, &shiftSampler_);
}

bool Renderer::Init(std::string& error) {
  if (!meshShader_.Build("mesh", shaders::kMeshVertex.c_str(), shaders::kMeshFragment.c_str(), error)) return false;
  if (!unshadowedShader_.Build("unshadowed mesh", shaders::kUnshadowedMeshVertex.c_str(), shaders::kUnshadowedMeshFragment.c_str(), error))
    return false;
  if (!tileShader_.Build("tile", shaders::kTileVertex.c_str(), shaders::kTileFragment, error)) return false;
  if (!unshadowedTileShader_.Build("unshadowed tile", shaders::kUnshadowedTileVertex.c_str(), shaders::kUnshadowedTileFragment, error))
    return false;
  if (!shadowShader_.Build("shadow", shaders::kShadowVertex.c_str(), shaders::kShadowFragment, error)) return false;
  if (!shiftShader_.Build("shadow shift", shaders::ScreenVertex(0.0f).c_str(), shaders::kShadowShiftFragment, error)) return false;
  if (!skyShader_.Build("sky", shaders::ScreenVertex(1.0f).c_str(), shaders::kSkyFragment, error)) return false;
  if (!particleShader_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;

  glGenBuffers(4, instanceBuffers_);
  runCounts_.reserve(CellTiles::kMaxFacings + 1);
  runStarts_.reserve(CellTiles::kMaxFacings + 1);
  glGenVertexArrays(1, &emptyVao_);
  layouts_.Init();
  // A scene has a few of each; an emitter that appears (dust once a tractor works) finds room.
  lights_.reserve(16);
  emitters_.reserve(64);

  bool complete = true;
  for (auto [fbo, texture] : {std::pair{&shadowFbo_, &shadowTexture_}, std::pair{&staticFbo_, &staticTexture_}}) {
    *texture = NewTexture2D(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT, 1, 1, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Past the map's edge the depth is the far plane's: nothing there casts a shadow.
    static constexpr float kFar[4] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, kFar);
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }

  // Particle quad corners, two triangles wound for the clockwise front of our frame.
  static constexpr float kCorners[12] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleCorners_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), Offset(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);

  glGenSamplers(1, &shiftSampler_);
  glSamplerParameteri(shiftSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glSamplerParameteri(shiftSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(shiftSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  shiftShader_.Use();
  glUniform1i(shiftShader_.Uniform("uKept"), 1);
  for (const GlShader* program : {&meshShader_, &tileShader_}) {
    program->Use();
    glUniform1i(program->Uniform("uShadowMap"), 0);
  }
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL reported error " + std::to_string(e) + " while the renderer was set up";
    return false;
  }
  return true;
}

void Renderer::Render(const World& world, int width, int height) {
  stats_ = {};
  ++pass_;
  Frame f;
  f.width = std::max(width, 1);
  f.height = std::max(height, 1);
  f.camera = Camera::Active(world);
  const Color sky = f.camera ? f.camera->clearColor : Color::Bytes(140, 190, 235);
  f.zenith = Scaled(sky, 0.8f);
  f.horizon = Scaled(Color(sky.r * 0.6f + 0.4f, sky.g * 0.6f + 0.4f, sky.b * 0.6f + 0.4f), 1.0f);
  f.ground = Color::Bytes(120, 140, 110);

  glViewport(0, 0, f.width, f.height);
  // With a camera, the ground colour: what the sky is below the horizon, where DrawSky leaves
  // the rows it would fill with that colour alone.
  const Color& clear = f.camera ? f.ground : f.horizon;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!f.camera) return;
  stats_.hadCamera = true;

  const Transform& ct = f.camera->transform();
  f.eye = ct.position();
  f.rotation = ct.rotation();
  f.nearClip = std::max(f.camera->nearClip, 0.01f);
  f.farClip = std::max(std::min(f.camera->farClip, settings_.drawDistance), f.nearClip + 0.1f);
  const float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
  const float fov = std::clamp(f.camera->fieldOfView, 1.0f, 179.0f);
  f.tanHalfY = std::tan(fov * kDeg2Rad * 0.5f);
  f.tanHalfX = f.tanHalfY * aspect;
  f.view = Mat4::View(f.eye, f.rotation);
  f.viewProj = Mat4::Perspective(fov, aspect, f.nearClip, f.farClip) * f.view;

  f.fogStart = f.farClip * (settings_.fogStart() / settings_.drawDistance);
  f.fogEnd = f.farClip;
  f.cullingMask = f.camera->cullingMask;

  Gather(world);
  SunOf(f);
  f.shadows = f.shadows && settings_.shadowMapSize > 0;
  if (f.shadows) SizeShadowMap(settings_.shadowMapSize);
  const Vec3 sunDirection = -f.toSun;
  const Vec3 focus = f.eye + ProjectOnPlane(f.rotation * Vec3::Forward(), Vec3::Up()).Normalized() * (kShadowHalfExtent * 0.6f);
  const Quat lightRotation = Quat::LookRotation(sunDirection, std::abs(sunDirection.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  // The map's middle moves in steps across the sun's view and along it, so the kept map stays
  // valid while the view moves within a step.
  const Vec3 right = lightRotation * Vec3::Right(), up = lightRotation * Vec3::Up();
  const auto snap = [](float v, float step) { return std::round(v / step) * step; };
  constexpr float kStep = kShadowHalfExtent / 4.0f;
  const Vec3 centre = right * snap(Dot(focus, right), kStep) + up * snap(Dot(focus, up), kStep) +
                      sunDirection * snap(Dot(focus, sunDirection), kShadowDepthStep);
  f.lightViewProj = Mat4::Orthographic(kShadowHalfExtent, kShadowHalfExtent, kShadowNear, kShadowFar) *
                    Mat4::View(centre - sunDirection * (kShadowFar * 0.5f), lightRotation);
  if (f.shadows) {
    const ShadowKey key{centre, f.toSun, shadowSize_, settings_.simpleCells, true};
    if (!(key == shadowKey_)) {
      const bool shifted = PlanShift(key, f);
      shadowKey_ = key;
      if (!shifted) {
        staticDirty_.Reset(shadowSize_);
        staticDirty_.MarkAll();
      }
      lastMovingRect_ = {};
    }
    keptLightViewProj_ = f.lightViewProj;
    TrackCasters(f);
  } else if (shadowKey_.valid) {
    shadowKey_ = {};  // shadows come back drawn whole
    for (Placed& p : placed_) p.inStatic = false;
  }
  // After the casters, which tell a cell's move from another caster's by its tile.
  SortCells();

  Collect(f);
  Upload(0);
  if (f.shadows) {
    // The shadow pass has its own target; come back to the one the caller bound.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    DrawShadows(f);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }
  glViewport(0, 0, f.width, f.height);
  DrawMeshes(f);
  DrawSky(f);  // after the meshes, so only the pixels they leave uncovered shade the sky
  DrawParticles(f);
  glBindVertexArray(0);
  stats_.tileMerges = tiles_.TakeMerges();
  ReserveBatches();
}

void Renderer::ReserveBatches() {
  for (InstanceBatches* b : {&batches_, &staticBatches_, &movingBatches_}) b->Reserve(meshes_.size());
}

// The depth texture is kept at the size the quality level asks for; a change re-makes it.
void Renderer::SizeShadowMap(int side) {
  if (side == shadowSize_) return;
  shadowSize_ = side;
  for (const GLuint texture : {shadowTexture_, staticTexture_}) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  }
  warmShifts_ = true;
}

// The sun: the first enabled directional light (a default one when the scene has none).
void Renderer::SunOf(Frame& f) const {
  f.toSun = -Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  f.shadows = true;
  for (const Light* l : lights_) {
    if (!l->enabled() || l->type != LightType::Directional) continue;
    f.toSun = -l->transform().forward().Normalized();
    f.sunColor = Scaled(l->color, l->intensity);
    f.shadows = l->shadows;
    break;
  }
}

void Renderer::RenderTopDown(const Vec3& centre, float yawDeg, float metresAcross, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || metresAcross <= 0) return;
  ++pass_;
  Frame f;
  f.width = w;
  f.height = h;
  f.orthographic = true;
  f.halfWidth = metresAcross * 0.5f;
  f.halfHeight = f.halfWidth * static_cast<float>(h) / static_cast<float>(w);
  f.nearClip = 1.0f;
  f.farClip = 400.0f;
  f.fogStart = 1e6f;  // a map has no haze
  f.fogEnd = 2e6f;
  f.rotation = Quat::Euler(90.0f, yawDeg, 0.0f);
  f.eye = centre + Vec3::Up() * 200.0f;
  f.view = Mat4::View(f.eye, f.rotation);
  f.viewProj = Mat4::Orthographic(f.halfWidth, f.halfHeight, f.nearClip, f.farClip) * f.view;
  f.lightViewProj = f.viewProj;
  f.ground = Color::Bytes(120, 140, 110);
  f.zenith = Color::Bytes(150, 190, 230);
  f.horizon = f.ground;
  SunOf(f);
  f.shadows = false;

  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glViewport(x, y, w, h);
  // Opaque throughout, so a picture of it shown over something does not let that through where
  // see-through meshes are: they blend their colour in but write no alpha. A clear under a colour
  // mask is drawn as a quad by some drivers, so the mask comes after it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(f.ground.r, f.ground.g, f.ground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  Collect(f);
  Upload(1);
  DrawMeshes(f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
  stats_.tileMerges += tiles_.TakeMerges();
  ReserveBatches();
}

void Renderer::Gather(const World& world) {
  // One walk over the scene for everything drawn, instead of one per kind, and none at all while
  // nothing was added, removed, shown or hidden.
  if (world.id() == gatheredWorld_ && world.structureVersion() == gatheredVersion_) return;
  const bool sameWorld = world.id() == gatheredWorld_;
  gatheredWorld_ = world.id();
  gatheredVersion_ = world.structureVersion();
  renderers_.clear();
  lights_.clear();
  emitters_.clear();
  // Room for the scene and some more, so a scene that changes by a few objects (a cell giving
  // way to the next, a prop appearing) gathers without allocating; the lists below likewise.
  const size_t room = world.objects().size() + world.objects().size() / 4 + 16;
  if (renderers_.capacity() < world.objects().size()) renderers_.reserve(room);
  for (const auto& o : world.objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      Component* p = c.get();
      if (p->IsDestroyed()) continue;
      if (p->Is<MeshRenderer>()) renderers_.push_back(static_cast<MeshRenderer*>(p));
      else if (p->Is<Light>()) lights_.push_back(static_cast<Light*>(p));
      else if (p->Is<ParticleEmitter>()) emitters_.push_back(static_cast<ParticleEmitter*>(p));
    }
  }
  // What was worked out for renderers still there carries over. Both lists follow the objects'
  // creation order, so one walk pairs them.
  previousPlaced_.swap(placed_);
  placed_.clear();
  if (placed_.capacity() < renderers_.size() || previousPlaced_.capacity() < renderers_.size() || dropped_.capacity() < renderers_.size()) {
    const size_t n = renderers_.size() + renderers_.size() / 4 + 16;
    placed_.reserve(n), previousPlaced_.reserve(n), dropped_.reserve(n);
  }
  if (!sameWorld) previousPlaced_.clear(), shadowKey_ = {}, tiles_.Clear();
  for (Placed& p : previousPlaced_) p.carried = false;
  size_t j = 0;
  for (const MeshRenderer* r : renderers_) {
    const uint64_t serial = r->gameObject()->serial();
    while (j < previousPlaced_.size() && previousPlaced_[j].serial < serial) ++j;
    size_t k = j;
    while (k < previousPlaced_.size() && previousPlaced_[k].serial == serial && previousPlaced_[k].renderer != r) ++k;
    const bool kept = k < previousPlaced_.size() && previousPlaced_[k].serial == serial;
    if (kept) previousPlaced_[k].carried = true;
    placed_.push_back(kept ? previousPlaced_[k] : Placed{.serial = serial, .renderer = r});
  }
  // A kept caster that went (hidden, removed) leaves a hole to draw in the kept map. Room for all
  // of them, made above when the scene grows (here too, as they may gather while no shadows are
  // drawn): the first one to go mid-level allocates nothing.
  dropped_.reserve(dropped_.size() + previousPlaced_.size());
  for (const Placed& p : previousPlaced_)
    if (!p.carried && p.inStatic) dropped_.push_back({p.staticCentre, p.staticRadius});
  // A cell that went leaves its tile.
  for (const Placed& p : previousPlaced_)
    if (!p.carried && p.tile >= 0) tiles_.MarkChanged(p.tile);
}

void Renderer::SortCells() {
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i];
    Placed& p = placed_[i];
    bool tiled = false;
    if (mergedCells_ && r->enabled() && !r->mesh.empty()) {
      PlacedOf(i);
      const MeshLibrary::GpuMesh& m = meshes_.mesh(p.named);
      // A see-through cell needs blending, and one larger than a tile (a field's base) would
      // make its tile always near: both are drawn on their own.
      tiled = m.cell && r->color.a >= 1.0f && m.boundsRadius * p.scale <= CellTiles::kSide * 0.5f;
    }
    if (!tiled) {
      if (p.tile >= 0) tiles_.MarkChanged(p.tile), p.tile = -1;
      continue;
    }
    const Color& c = r->color;
    if (p.tile >= 0 && p.tiledNamed == p.named && p.tiledVersion == p.version && p.tiledTint[0] == c.r && p.tiledTint[1] == c.g &&
        p.tiledTint[2] == c.b && p.tiledCasts == r->castShadows)
      continue;
    if (p.tile >= 0) tiles_.MarkChanged(p.tile);
    p.tile = tiles_.TileAt({p.model.m[12], p.model.m[13], p.model.m[14]}, r->gameObject()->layer);
    tiles_.MarkChanged(p.tile);
    p.tiledNamed = p.named;
    p.tiledVersion = p.version;
    p.tiledTint[0] = c.r, p.tiledTint[1] = c.g, p.tiledTint[2] = c.b;
    p.tiledCasts = r->castShadows;
  }
  // The meshes this quality can draw: made with a tile, and for every tile when the quality
  // changes, so that a view moving over the field later finds them made.
  unsigned eager = 1u << CellTiles::kSimple | 1u << CellTiles::kDistant | 1u << CellTiles::kTopDown;
  if (!settings_.simpleCells) eager |= 1u << CellTiles::kFull | 1u << CellTiles::kMiddle;
  if (settings_.shadowMapSize > 0) eager |= 1u << CellTiles::CastersAt(settings_.nearestDetail());
  if (eager != eagerTiles_) tiles_.MergeStale(meshes_, eager & ~eagerTiles_), eagerTiles_ = eager;
  if (!tiles_.anyChanged()) return;
  tiles_.BeginRefill();
  for (size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (p.tile < 0 || !tiles_.changed(p.tile)) continue;
    CellTiles::Cell cell;
    cell.model = p.model;
    cell.mesh = p.named;
    std::copy(p.tiledTint, p.tiledTint + 3, cell.tint);
    cell.scale = p.scale;
    cell.height = p.height;
    cell.castShadows = p.tiledCasts;
    tiles_.Add(p.tile, cell);
  }
  stats_.tilesRefilled = tiles_.EndRefill(meshes_, eager);
}

void Renderer::MarkStatic(const Frame& f, const Vec3& centre, float radius) {
  const Vec3 c = f.lightViewProj.MultiplyPoint3x4(centre);
  staticDirty_.MarkCircle(c.x, c.y, radius / kShadowHalfExtent);
}

void Renderer::TrackCasters(const Frame& f) {
  const int64_t now = ++frameCount_;
  for (const Dropped& d : dropped_) MarkStatic(f, d.centre, d.radius);
  dropped_.clear();
  movingBatches_.Begin(meshes_.size());
  movingRect_ = {};
  ShadowRegions moving;
  moving.Reset(shadowSize_);
  const uint32_t mask = f.cullingMask;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i];
    Placed& p = placed_[i];
    const GameObject& o = *r->gameObject();
    const bool shown = r->enabled() && !r->mesh.empty() && r->castShadows && LayerSeen(mask, o.layer);
    const uint64_t oldVersion = p.version;
    const int oldNamed = p.named;
    const bool seen = oldNamed >= 0;
    int mesh = -1;
    if (shown) {
      PlacedOf(i);
      mesh = settings_.simpleCells ? meshes_.AtDetail(p.named, MeshDetail::Simple) : p.named;
      const MeshLibrary::GpuMesh& m = meshes_.mesh(mesh);
      if (m.flat || m.height * p.height < kLeastShadowHeight) mesh = -1;
    }
    if (mesh < 0) {
      if (p.inStatic) MarkStatic(f, p.staticCentre, p.staticRadius), p.inStatic = false;
      continue;
    }
    // A cell's tile is merged again when it moves, so its shadow goes to the kept map at once.
    const bool moved = seen && p.version != oldVersion;
    if (moved && p.tile < 0) p.lastMoved = now;
    const bool changed = seen && (p.named != oldNamed || mesh != p.shadowMesh || (moved && p.tile >= 0));
    p.shadowMesh = mesh;
    const MeshLibrary::GpuMesh& m = meshes_.mesh(mesh);
    const Vec3 centre = p.model.MultiplyPoint3x4(m.boundsCenter);
    const float radius = m.boundsRadius * p.scale;
    const bool still = now - p.lastMoved > kStillFrames;
    if (p.inStatic && (!still || changed)) MarkStatic(f, p.staticCentre, p.staticRadius), p.inStatic = false;
    if (still) {
      if (!p.inStatic) {
        MarkStatic(f, centre, radius);
        p.inStatic = true;
        p.staticCentre = centre;
        p.staticRadius = radius;
      }
      continue;
    }
    const Vec3 c = f.lightViewProj.MultiplyPoint3x4(centre);
    const float rn = radius / kShadowHalfExtent;
    if (std::abs(c.x) > 1 + rn || std::abs(c.y) > 1 + rn) continue;
    moving.MarkCircle(c.x, c.y, rn);
    MeshInstance inst;
    std::copy(p.model.m, p.model.m + 16, inst.model);
    inst.color[0] = r->color.r, inst.color[1] = r->color.g, inst.color[2] = r->color.b, inst.color[3] = r->color.a;
    movingBatches_.Add(mesh, true, inst);
  }
  movingBatches_.Finish();
  movingRect_ = moving.Bounds();
  stats_.movingCasters = movingBatches_.instanceCount();
}

// A renderer's mesh and pose, worked out again only when its transform (or one above it) moved
// or its mesh id changed: most of a level stands still.
const Renderer::Placed& Renderer::PlacedOf(size_t i) {
  Placed& p = placed_[i];
  if (p.checkedIn == pass_ && p.named >= 0) return p;
  p.checkedIn = pass_;
  const MeshRenderer& r = *renderers_[i];
  const Transform& t = r.gameObject()->transform;
  const uint64_t version = t.version();
  if (p.named >= 0 && p.version == version && meshes_.mesh(p.named).id == r.mesh) return p;
  p.named = meshes_.Find(r.mesh);
  p.version = version;
  const Vec3 scale = t.lossyScale();
  p.model = Mat4::TRS(t.position(), t.rotation(), scale);
  p.scale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  p.height = std::abs(scale.y);
  return p;
}

void Renderer::Collect(const Frame& f) {
  // Again after a gathering, or once a mesh has been made (a detail first drawn).
  const uint64_t roomKey = (gatheredVersion_ + gatheredWorld_ * 0x9e3779b97f4a7c15ull) ^ (meshes_.size() << 48);
  if (roomFor_ != roomKey) {
    roomFor_ = roomKey;
    meshUsers_.assign(meshes_.size(), 0);
    for (size_t i = 0; i < renderers_.size(); ++i) {
      const MeshRenderer* r = renderers_[i];
      if (!r->enabled() || r->mesh.empty() || placed_[i].tile >= 0) continue;
      const int named = PlacedOf(i).named;
      if (static_cast<size_t>(named) >= meshUsers_.size()) meshUsers_.resize(static_cast<size_t>(named) + 1, 0);
      ++meshUsers_[static_cast<size_t>(named)];
    }
    // Each detail a mesh is drawn at takes as many as the mesh.
    for (size_t m = 0; m < meshUsers_.size(); ++m) {
      if (meshUsers_[m] == 0) continue;
      batches_.ReserveMesh(static_cast<int>(m), false, meshUsers_[m]);
      for (const int other : meshes_.mesh(static_cast<int>(m)).atDetail) batches_.ReserveMesh(other, false, meshUsers_[m]);
    }
  }
  batches_.Begin(meshes_.size());
  const float secX = std::sqrt(1 + f.tanHalfX * f.tanHalfX), secY = std::sqrt(1 + f.tanHalfY * f.tanHalfY);
  const uint32_t mask = f.cullingMask;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i];
    if (!r->enabled() || r->mesh.empty() || placed_[i].tile >= 0) continue;
    const GameObject& o = *r->gameObject();
    if (!LayerSeen(mask, o.layer)) continue;
    const Placed& placed = PlacedOf(i);
    const int named = placed.named;
    int mesh = settings_.simpleCells ? meshes_.AtDetail(named, MeshDetail::Simple) : named;
    const MeshLibrary::GpuMesh* m = &meshes_.mesh(mesh);
    const Mat4& model = placed.model;
    // Sphere against the view frustum, in camera space.
    const float radius = m->boundsRadius * placed.scale;
    const Vec3 c = f.view.MultiplyPoint3x4(model.MultiplyPoint3x4(m->boundsCenter));
    const bool outside =
        c.z + radius < f.nearClip || c.z - radius > f.farClip ||
        (f.orthographic ? std::abs(c.x) > f.halfWidth + radius || std::abs(c.y) > f.halfHeight + radius
                        : std::abs(c.x) > c.z * f.tanHalfX + radius * secX || std::abs(c.y) > c.z * f.tanHalfY + radius * secY);
    if (outside) {
      ++stats_.culled;
      continue;
    }
    if (f.orthographic) {
      // The map is a few pixels a metre at every level: a cell's top says all a full cell would.
      mesh = meshes_.AtDetail(named, MeshDetail::Distant);
      m = &meshes_.mesh(mesh);
    } else if (settings_.simpleCells) {
      const MeshDetail detail = settings_.DetailAt(c.z);
      if (detail != MeshDetail::Simple) {
        mesh = meshes_.AtDetail(named, detail);
        m = &meshes_.mesh(mesh);
      }
    }
    MeshInstance inst;
    std::copy(model.m, model.m + 16, inst.model);
    inst.color[0] = r->color.r;
    inst.color[1] = r->color.g;
    inst.color[2] = r->color.b;
    inst.color[3] = r->color.a;
    batches_.Add(mesh, false, inst);
  }
  batches_.Finish();
  stats_.instances = batches_.instanceCount();
  CollectTiles(f);
}

void Renderer::CollectTiles(const Frame& f) {
  drawnTiles_.clear();
  sunlitTiles_.clear();
  const Mat4& v = f.view;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const int t = static_cast<int>(i);
    if (tiles_.empty(t) || !LayerSeen(f.cullingMask, tiles_.layer(t))) continue;
    // The tile's box against each side of the view: a tile is broad and low, so a sphere round it
    // would keep many that lie just off screen.
    const Vec3 lo = tiles_.boundsMin(t), hi = tiles_.boundsMax(t);
    const Vec3 half = (hi - lo) * 0.5f;
    const Vec3 c = v.MultiplyPoint3x4((lo + hi) * 0.5f);
    // How far the box reaches along camera-space direction (a, b, d) from its middle.
    const auto reach = [&](float a, float b, float d) {
      float r = 0;
      for (int i = 0; i < 3; ++i) r += std::abs(a * v.at(0, i) + b * v.at(1, i) + d * v.at(2, i)) * (&half.x)[i];
      return r;
    };
    bool outside = c.z + reach(0, 0, 1) < f.nearClip || c.z - reach(0, 0, 1) > f.farClip;
    if (f.orthographic) {
      outside = outside || std::abs(c.x) - reach(1, 0, 0) > f.halfWidth || std::abs(c.y) - reach(0, 1, 0) > f.halfHeight;
    } else {
      // Outside a side plane x = z tan (and the three like it) when the whole box is beyond it.
      for (const float sx : {1.0f, -1.0f})
        outside = outside || sx * c.x - f.tanHalfX * c.z > reach(sx, 0, -f.tanHalfX) ||
                  sx * c.y - f.tanHalfY * c.z > reach(0, sx, -f.tanHalfY);
    }
    if (outside) {
      ++stats_.culled;
      continue;
    }
    // A tile takes the detail a cell at its middle would: the cells of a tile are a few metres
    // apart, as near to the changes of detail as cells drawn one by one.
    // The map is a few pixels a metre at every level: the cells' tops, like ones joined, say all.
    const CellTiles::Variant variant = f.orthographic ? CellTiles::kTopDown : CellTiles::VariantAt(settings_.DetailAt(c.z));
    (f.shadows && OffShadowMap(f, lo, hi) ? sunlitTiles_ : drawnTiles_).push_back({t, variant, c.z});
  }
  // Near ones first: the depth test then spares the pixels they cover further back.
  const auto nearer = [](const DrawnTile& a, const DrawnTile& b) { return a.depth < b.depth; };
  std::sort(drawnTiles_.begin(), drawnTiles_.end(), nearer);
  std::sort(sunlitTiles_.begin(), sunlitTiles_.end(), nearer);
  if (!f.orthographic) {
    stats_.cellTiles = drawnTiles_.size() + sunlitTiles_.size();
    stats_.sunlitTiles = sunlitTiles_.size();
  }
}

// Whether the box `lo`..`hi` lies wholly off the shadow map, with two texels to spare for the
// filter. There the map's border lets all the sun through, as the unshadowed program does without
// the lookup; the driver shades both sides of a branch, so the choice is made per draw.
bool Renderer::OffShadowMap(const Frame& f, const Vec3& lo, const Vec3& hi) const {
  const Mat4& l = f.lightViewProj;
  const Vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const float margin = 4.0f / static_cast<float>(std::max(shadowSize_, 1));
  for (int row = 0; row < 2; ++row) {
    // The sun's view is orthographic: clip space is the box's corners moved linearly.
    const float at = l.at(row, 0) * mid.x + l.at(row, 1) * mid.y + l.at(row, 2) * mid.z + l.at(row, 3);
    if (std::abs(at) - ReachAlong(l, row, half) > 1.0f + margin) return true;
  }
  return false;
}

// Tiles are in world space with their tints baked: their model matrix and tint are the
// attributes' constant values, not arrays.
void Renderer::ConstantInstance() {
  glVertexAttrib4f(3, 1, 0, 0, 0);
  glVertexAttrib4f(4, 0, 1, 0, 0);
  glVertexAttrib4f(5, 0, 0, 1, 0);
  glVertexAttrib4f(6, 0, 0, 0, 1);
  glVertexAttrib4f(7, 1, 1, 1, 1);
}

void Renderer::DrawTiles(const std::vector<DrawnTile>& tiles, const Vec3* eye, SunSide side, const Vec3& toSun) {
  ConstantInstance();
  for (const DrawnTile& d : tiles) {
    const CellTiles::Merged& m = tiles_.MeshOf(d.tile, d.variant, meshes_);
    if (m.indexCount == 0) continue;
    // The runs that may face the eye, joined where they follow each other.
    runCounts_.clear();
    runStarts_.clear();
    uint32_t end = 0;
    GLsizei drawn = 0;
    for (const CellTiles::Facing& f : m.facings) {
      // A centimetre's margin: a face seen edge-on stays.
      if (eye && !f.always && Dot(f.normal, *eye) < f.nearest - 0.01f) continue;
      if (side != SunSide::kAll && (!f.always && Dot(f.normal, toSun) < -kTurnedFromSun) != (side == SunSide::kAway)) continue;
      if (!runCounts_.empty() && end == f.first) runCounts_.back() += static_cast<GLsizei>(f.count);
      else runCounts_.push_back(static_cast<GLsizei>(f.count)), runStarts_.push_back(Offset(f.first * sizeof(uint32_t)));
      end = f.first + f.count;
      drawn += static_cast<GLsizei>(f.count);
    }
    if (runCounts_.empty()) continue;
    glBindVertexArray(m.vao);
    if (runCounts_.size() == 1) glDrawElements(GL_TRIANGLES, runCounts_[0], GL_UNSIGNED_INT, runStarts_[0]);
    else glMultiDrawElements(GL_TRIANGLES, runCounts_.data(), GL_UNSIGNED_INT, runStarts_.data(), static_cast<GLsizei>(runCounts_.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<size_t>(drawn / 3);
    if (side == SunSide::kAway) stats_.turnedFromSun += static_cast<size_t>(drawn / 3);
  }
}

void Renderer::Upload(int pass, const InstanceBatches& batches) {
  const auto packed = batches.packed();
  instanceBuffer_ = instanceBuffers_[pass];
  size_t& capacity = instanceCapacity_[pass];
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (packed.size() > capacity) {
    capacity = std::max<size_t>(packed.size() * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  if (!packed.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(packed.size() * sizeof(MeshInstance)), packed.data());
}

bool Renderer::PlanShift(const ShadowKey& key, const Frame& f) {
  shift_ = {};
  const ShadowKey& old = shadowKey_;
  if (!old.valid || old.side != key.side || old.simpleCells != key.simpleCells || old.toSun.x != key.toSun.x ||
      old.toSun.y != key.toSun.y || old.toSun.z != key.toSun.z)
    return false;
  // Where a point of the ground was in the old map and is in the new one: the steps are whole
  // texels, so the rounding only takes off the arithmetic's dust.
  const Vec3 was = keptLightViewProj_.MultiplyPoint3x4(old.centre), is = f.lightViewProj.MultiplyPoint3x4(old.centre);
  const int side = key.side;
  const float half = static_cast<float>(side) * 0.5f;
  const int x = static_cast<int>(std::lround((was.x - is.x) * half)), y = static_cast<int>(std::lround((was.y - is.y) * half));
  if (std::abs(x) >= side || std::abs(y) >= side) return false;
  // Depth, 0..1 over the range, moves by whole depth steps too.
  const float depthStep = kShadowDepthStep / (kShadowFar - kShadowNear);
  shift_ = {x, y, std::round((is.z - was.z) * 0.5f / depthStep) * depthStep, true};
  // The strips the old map did not cover.
  staticDirty_.Reset(side);
  if (x > 0) staticDirty_.MarkApart({side - x, 0, side, side});
  if (x < 0) staticDirty_.MarkApart({0, 0, -x, side});
  if (y > 0) staticDirty_.MarkApart({0, side - y, side, side});
  if (y < 0) staticDirty_.MarkApart({0, 0, side, -y});
  return true;
}

// The kept map moved into the scene's texture, then the two trade places: the moved one is
// kept, and the other is overwritten from it once the strips are in. Across the sun's view a
// copy does it; a step of depth needs a pass over every texel, several times the copy's cost.
void Renderer::ShiftStatic() {
  glDisable(GL_SCISSOR_TEST);
  if (shift_.depth == 0) {
    const int side = shadowSize_, x = shift_.x, y = shift_.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(std::max(x, 0), std::max(y, 0), side + std::min(x, 0), side + std::min(y, 0), std::max(-x, 0), std::max(-y, 0),
                      side + std::min(-x, 0), side + std::min(-y, 0), GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  } else {
    ShiftDepth();
  }
  std::swap(staticFbo_, shadowFbo_);
  std::swap(staticTexture_, shadowTexture_);
  shift_.pending = false;
  copyWhole_ = true;
}

// The driver builds a pass's code the first time it runs, a stall of several frames' worth on a
// software one; without this the player's first step of the view paid it. A new size draws the
// whole map afterwards, so the texel written here is overwritten (the strips' pass is warmed there).
void Renderer::WarmShifts() {
  const Shift kept = shift_;
  shift_ = {};
  glViewport(0, 0, 1, 1);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  ShiftDepth();
  glEnable(GL_POLYGON_OFFSET_FILL);
  shift_ = kept;
}

void Renderer::ShiftDepth() {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_ALWAYS);
  shiftShader_.Use();
  glUniform2i(shiftShader_.Uniform("uShift"), shift_.x, shift_.y);
  glUniform1f(shiftShader_.Uniform("uDepthShift"), shift_.depth);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, staticTexture_);
  glBindSampler(1, shiftSampler_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, shaders::kScreenTriangle.first, shaders::kScreenTriangle.count);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glBindSampler(1, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDepthFunc(GL_LESS);
}

void Renderer::DrawShadowBatches(const InstanceBatches& batches) {
  for (const InstanceBatches::Batch& b : batches.batches()) {
    meshes_.BindInstances(b.mesh, instanceBuffer_, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, meshes_.mesh(b.mesh).indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<size_t>(meshes_.mesh(b.mesh).indexCount / 3) * b.count;
  }
}

void Renderer::CopyStaticShadow(const ShadowRegions::Rect& r) {
  if (r.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void Renderer::DrawShadows(const Frame& f) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadowShader_.Use();
  glUniformMatrix4fv(shadowShader_.Uniform("uLightViewProj"), 1, GL_FALSE, f.lightViewProj.m);
  if (warmShifts_) WarmShifts();
  glViewport(0, 0, shadowSize_, shadowSize_);
  if (shift_.pending) ShiftStatic();
  glEnable(GL_POLYGON_OFFSET_FILL);
  shadowShader_.Use();
  // The kept casters where something changed: those whose shadow reaches the changed texels,
  // each rectangle cleared and drawn on its own.
  if (!staticDirty_.empty()) {
    const float half = static_cast<float>(shadowSize_) * 0.5f;
    // Whether a shadow `rx` x `ry` texels either side of `tx`, `ty` reaches a changed rectangle
    // (each on its own: the strips of a diagonal step span the map between them).
    const auto reaches = [&](float tx, float ty, float rx, float ry) {
      for (size_t k = 0; k < staticDirty_.size(); ++k) {
        const ShadowRegions::Rect& r = staticDirty_[k];
        if (tx + rx >= static_cast<float>(r.x0) && tx - rx <= static_cast<float>(r.x1) && ty + ry >= static_cast<float>(r.y0) &&
            ty - ry <= static_cast<float>(r.y1))
          return true;
      }
      return false;
    };
    staticBatches_.Begin(meshes_.size());
    for (size_t i = 0; i < placed_.size(); ++i) {
      const Placed& p = placed_[i];
      if (!p.inStatic || p.tile >= 0) continue;  // cells are drawn by their tiles
      const Vec3 c = f.lightViewProj.MultiplyPoint3x4(p.staticCentre);
      const float rt = p.staticRadius / kShadowHalfExtent * half + 1.0f;
      const float tx = (c.x + 1.0f) * half, ty = (c.y + 1.0f) * half;
      if (!reaches(tx, ty, rt, rt)) continue;
      MeshInstance inst;
      std::copy(p.model.m, p.model.m + 16, inst.model);
      const Color& colour = renderers_[i]->color;
      inst.color[0] = colour.r, inst.color[1] = colour.g, inst.color[2] = colour.b, inst.color[3] = colour.a;
      staticBatches_.Add(p.shadowMesh, true, inst);
    }
    staticBatches_.Finish();
    // Any kept caster may start moving: the moving pass makes room for them all when the whole
    // map is drawn, so the first move of the tractor or a machine allocates nothing.
    if (staticDirty_.size() == 1 && staticDirty_[0].area() == static_cast<long>(shadowSize_) * shadowSize_)
      movingBatches_.ReserveFor(staticBatches_);
    Upload(2, staticBatches_);
    // The tiles whose casters reach the changed texels.
    shadowTiles_.clear();
    const Mat4& l = f.lightViewProj;
    const CellTiles::Variant casters = CellTiles::CastersAt(settings_.simpleCells ? MeshDetail::Simple : MeshDetail::Full);
    for (size_t i = 0; i < tiles_.size(); ++i) {
      const int t = static_cast<int>(i);
      if (tiles_.empty(t) || !LayerSeen(f.cullingMask, tiles_.layer(t))) continue;
      const Vec3 lo = tiles_.boundsMin(t), hi = tiles_.boundsMax(t);
      const Vec3 e = (hi - lo) * 0.5f;
      const Vec3 c = l.MultiplyPoint3x4((lo + hi) * 0.5f);
      const float rx = ReachAlong(l, 0, e) * half + 1.0f, ry = ReachAlong(l, 1, e) * half + 1.0f;
      const float tx = (c.x + 1.0f) * half, ty = (c.y + 1.0f) * half;
      if (!reaches(tx, ty, rx, ry)) continue;
      shadowTiles_.push_back({t, casters, 0.0f});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, staticFbo_);
    glEnable(GL_SCISSOR_TEST);
    if (warmShifts_) {
      // A strip is a cleared part of the map, which the driver draws differently from a whole
      // clear; one texel of it now, as the whole map is drawn next. One draw of each kind is
      // enough: every caster again would double the frame's cost.
      warmShifts_ = false;
      glScissor(0, 0, 1, 1);
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawShadowBatches(staticBatches_);
      if (!shadowTiles_.empty()) {
        warmTile_.assign(shadowTiles_.begin(), shadowTiles_.begin() + 1);
        DrawTiles(warmTile_, nullptr, SunSide::kToward, f.toSun);
      }
    }
    for (size_t i = 0; i < staticDirty_.size(); ++i) {
      const ShadowRegions::Rect& r = staticDirty_[i];
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawShadowBatches(staticBatches_);
      // A cell is closed but for its underside, so the faces turned from the sun lie behind
      // those toward it and would write no nearer depth: they are not sent.
      DrawTiles(shadowTiles_, nullptr, SunSide::kToward, f.toSun);
      stats_.staticShadowTexels += r.area();
    }
    glDisable(GL_SCISSOR_TEST);
    if (!copyWhole_)
      for (size_t i = 0; i < staticDirty_.size(); ++i) CopyStaticShadow(staticDirty_[i]);
    staticDirty_.Clear();
  }
  if (copyWhole_) CopyStaticShadow({0, 0, shadowSize_, shadowSize_});
  copyWhole_ = false;
  // Last frame's moving casters give way to the kept map again, then this frame's go over it.
  CopyStaticShadow(lastMovingRect_);
  lastMovingRect_ = movingRect_;
  // The first shadowed frame goes through the moving pass with no caster too, to warm it:
  // the first caster to move may come at any later frame.
  const bool warm = !(warmedPrograms_ & 4u);
  if (!movingBatches_.batches().empty() || warm) {
    Upload(3, movingBatches_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    shadowShader_.Use();
    if (warm) WarmLayouts(shadowShader_);
    DrawShadowBatches(movingBatches_);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  instanceBuffer_ = instanceBuffers_[0];  // the scene's draws come next
}

// The lowest row of pixels the sky must draw: below it every ray points so far down that the sky
// is the ground colour alone, which the clear left there. The rows are tried from the bottom with
// a little room, as a rolled camera bends a row's rays between the points tried.
int Renderer::SkyBottomRow(const Frame& f) {
  constexpr int kRows = 64, kColumns = 16;
  constexpr float kGroundFrom = -0.25f - 0.02f;  // the ray's height where the shader's blend is full
  const Vec3 right = f.rotation * Vec3::Right(), up = f.rotation * Vec3::Up(), forward = f.rotation * Vec3::Forward();
  const auto rowIsGround = [&](float y) {
    for (int j = 0; j <= kColumns; ++j) {
      const float x = -1.0f + 2.0f * static_cast<float>(j) / kColumns;
      const Vec3 d = forward + right * (x * f.tanHalfX) + up * (y * f.tanHalfY);
      if (d.y > kGroundFrom * d.Length()) return false;
    }
    return true;
  };
  int row = 0;
  while (row <= kRows && rowIsGround(-1.0f + 2.0f * static_cast<float>(row) / kRows)) ++row;
  if (row > kRows) return f.height;  // all of it
  return std::max(0, (row - 1) * f.height / kRows);
}

void Renderer::DrawSky(const Frame& f) {
  const int bottom = SkyBottomRow(f);
  if (bottom >= f.height) return;
  // The sky lies on the far plane: it passes the depth test only where nothing was drawn.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, bottom, f.width, f.height - bottom);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyShader_.Use();
  SetVec3(skyShader_.Uniform("uRight"), f.rotation * Vec3::Right());
  SetVec3(skyShader_.Uniform("uUp"), f.rotation * Vec3::Up());
  SetVec3(skyShader_.Uniform("uForward"), f.rotation * Vec3::Forward());
  glUniform2f(skyShader_.Uniform("uTanHalf"), f.tanHalfX, f.tanHalfY);
  SetColor(skyShader_.Uniform("uZenith"), f.zenith);
  SetColor(skyShader_.Uniform("uHorizon"), f.horizon);
  SetColor(skyShader_.Uniform("uGroundColor"), f.ground);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, shaders::kScreenTriangle.first, shaders::kScreenTriangle.count);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::SetMeshUniforms(const Frame& f) {
  for (GlShader* program : {&unshadowedShader_, &unshadowedTileShader_, &meshShader_, &tileShader_}) {
    const bool shadowed = program == &meshShader_ || program == &tileShader_;
    if (shadowed && !f.shadows) break;
    GlShader& shader = *program;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
    SetVec3(shader.Uniform("uToSun"), f.toSun);
    SetColor(shader.Uniform("uSunColor"), f.sunColor);
    SetColor(shader.Uniform("uSkyColor"), f.zenith);
    SetColor(shader.Uniform("uGroundColor"), f.ground);
    SetColor(shader.Uniform("uFogColor"), f.horizon);
    SetVec3(shader.Uniform("uCameraPosition"), f.eye);
    // Where the fog starts and one over its depth, so a pixel multiplies instead of dividing.
    glUniform2f(shader.Uniform("uFogRange"), f.fogStart, 1.0f / std::max(f.fogEnd - f.fogStart, 1e-3f));
    if (shadowed) {
      // From the sun's clip space to the map's texture coordinates and depth, 0..1.
      Mat4 toMap;
      for (int i = 0; i < 3; ++i) toMap.at(i, i) = 0.5f, toMap.at(i, 3) = 0.5f;
      const Mat4 shadowMatrix = toMap * f.lightViewProj;
      glUniformMatrix4fv(shader.Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix.m);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    }
  }
}

void Renderer::DrawMeshes(const Frame& f) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SetMeshUniforms(f);
  // Without shadows the cheaper program gives the same picture: every face is flat.
  GlShader& shader = f.shadows ? meshShader_ : unshadowedShader_;
  shader.Use();
  WarmLayouts(shader);
  // What lies flat (ground, roads, the field's base) goes last: most of it is covered, and the
  // depth test then skips shading those pixels instead of shading them twice.
  // Blending only for runs with a see-through copy: it costs a read of every pixel drawn.
  const auto packed = batches_.packed();
  for (const bool flat : {false, true}) {
    if (flat) {
      // The field's tiles before the flat ground they cover; they are opaque, and drawn by
      // their own programs. The driver shades both sides of a branch, so what needs no shadow
      // lookup is drawn by the program without it: the runs of faces turned from the sun, and
      // the tiles off the map.
      glDisable(GL_BLEND);
      const Vec3* eye = f.orthographic ? nullptr : &f.eye;
      const size_t before = stats_.triangles;
      if (f.shadows) {
        tileShader_.Use();
        DrawTiles(drawnTiles_, eye, SunSide::kToward, f.toSun);
        unshadowedTileShader_.Use();
        DrawTiles(drawnTiles_, eye, SunSide::kAway, f.toSun);
        DrawTiles(sunlitTiles_, eye);
      } else {
        unshadowedTileShader_.Use();
        DrawTiles(drawnTiles_, eye);
      }
      stats_.fogAtCorners += stats_.triangles - before;
      shader.Use();
    }
    for (const InstanceBatches::Batch& b : batches_.batches()) {
      if (meshes_.mesh(b.mesh).flat != flat) continue;
      bool seeThrough = false;
      for (size_t i = b.first; i < b.first + b.count && !seeThrough; ++i) seeThrough = packed[i].color[3] < 1.0f;
      if (seeThrough) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      meshes_.BindInstances(b.mesh, instanceBuffer_, b.first);
      glDrawElementsInstanced(GL_TRIANGLES, meshes_.mesh(b.mesh).indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.count));
      ++stats_.drawCalls;
      stats_.triangles += static_cast<size_t>(meshes_.mesh(b.mesh).indexCount / 3) * b.count;
    }
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::WarmLayouts(const GlShader& program) {
  const unsigned bit = &program == &meshShader_ ? 1u : &program == &unshadowedShader_ ? 2u : &program == &shadowShader_ ? 4u : 0u;
  if (!bit || (warmedPrograms_ & bit)) return;
  warmedPrograms_ |= bit;
  layouts_.Draw();
}

void Renderer::DrawParticles(const Frame& f) {
  particleData_.clear();
  for (const ParticleEmitter* e : emitters_) {
    if (!e->enabled()) continue;
    const Transform& t = e->transform();
    for (const ParticleEmitter::Particle& p : e->particles()) {
      const Vec3 at = e->worldSpace ? p.position : t.TransformPoint(p.position);
      const float fade = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      particleData_.insert(particleData_.end(), {at.x, at.y, at.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a * fade});
    }
  }
  const size_t count = particleData_.size() / 8;
  stats_.particles = count;
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  if (count > particleCapacity_) {
    particleCapacity_ = std::max<size_t>(count * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * 8 * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  particleShader_.Use();
  glUniformMatrix4fv(particleShader_.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
  SetVec3(particleShader_.Uniform("uRight"), f.rotation * Vec3::Right());
  SetVec3(particleShader_.Uniform("uUp"), f.rotation * Vec3::Up());
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.triangles += 2 * count;
  glDepthMask(GL_TRUE);
}

}  // namespace furrow
