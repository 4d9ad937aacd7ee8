#if FURROW_TEST_RENDER
// Draws small scenes through the same path the window and --screenshot use, into an offscreen
// framebuffer, and checks the picture by its pixel statistics. Needs an OpenGL 3.3 context (a
// display or Xvfb); without one every test here is skipped with a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_emitter.h"
#include "platform/services/mini_map.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/cell_tiles.h"
#include "render/game_view.h"
#include "render/mesh_library.h"
#include "render/allocation_counter.h"
#include "render/gl_test_window.h"
#include "render/picture_stats.h"
#include "render/png_reader.h"
#include "render/png_writer.h"
#include "render/scene_target.h"

namespace furrow {
namespace {

constexpr int kW = 1280, kH = 720;  // a fresh world lays its UI out for this size
constexpr Color kPanel = Color::Bytes(30, 60, 160);

using test::Apart;
using test::Rgb;

class SceneRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!gl_.Open(kW, kH)) return;
    view_ = std::make_unique<GameView>(&std::cerr);
    if (!view_->Init(gl_.error())) view_.reset(), gl_.Close();
  }
  static void TearDownTestSuite() {
    view_.reset();
    gl_.Close();
  }
  void SetUp() override {
    if (!view_) GTEST_SKIP() << gl_.skipReason();
  }

  void Draw(World& w) {
    gl_.target().Bind();
    view_->Draw(w, kW, kH);
    gl_.Read(pixels_);
  }
  Rgb Mean(int x0, int y0, int x1, int y1) const { return test::MeanColour(pixels_, kW, {x0, y0, x1, y1}); }
  int DistinctColours() const { return test::CoarseColours(pixels_); }
  long Count(bool (*pred)(const uint8_t*), int x0 = 0, int y0 = 0, int x1 = kW, int y1 = kH) const {
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(&pixels_[(static_cast<size_t>(y) * kW + x) * 4]);
    return n;
  }

  // A camera at `eye` looking at `at`, a sun turned by `sunAngles` and the ground.
  // The cells drawn one by one with `shade` hidden and shown: the picture with it, and in
  // `shaded` the pixels whose green its shadow took down.
  std::vector<uint8_t> ShadedOneByOne(World& w, MeshRenderer& shade, long& shaded) {
    view_->renderer().SetMergedCells(false);
    shade.SetEnabled(false);
    w.Tick(1.0f / 60);
    Draw(w);
    const std::vector<uint8_t> unshaded = pixels_;
    shade.SetEnabled(true);
    w.Tick(1.0f / 60);
    Draw(w);
    shaded = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) shaded += pixels_[i + 1] + 20 < unshaded[i + 1];
    return pixels_;
  }
  // Pixels of the last picture more than 24 levels (summed over the channels) from `other`.
  long PixelsApartFrom(const std::vector<uint8_t>& other) const {
    long apart = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4)
      apart += std::abs(pixels_[i] - other[i]) + std::abs(pixels_[i + 1] - other[i + 1]) + std::abs(pixels_[i + 2] - other[i + 2]) > 24;
    return apart;
  }
  static void Stage(World& w, const Vec3& eye, const Vec3& at, const Vec3& sunAngles) {
    GameObject* cam = w.CreateObject("Camera");
    cam->transform.SetPosition(eye);
    cam->transform.LookAt(at);
    cam->AddComponent<Camera>();
    GameObject* sun = w.CreateObject("Sun");
    sun->transform.SetEulerAngles(sunAngles);
    sun->AddComponent<Light>();
    w.CreateObject("Ground")->AddComponent<MeshRenderer>("ground");
  }

  // A farm: ground, a field of 50 x 40 cells, a tractor, a barn, a dust cloud, a sun and a camera,
  // with a panel, a button and an outlined text on a canvas.
  void BuildFarm(World& w, const char* strayMesh = nullptr) {
    Stage(w, {0, 14, -22}, {0, 0, 10}, {50, 30, 0});
    static constexpr const char* kCells[] = {"cell_earth", "cell_ploughed", "seedling", "plant", "wheat", "stubble"};
    for (int i = 0; i < 2000; ++i) {
      GameObject* c = w.CreateObject("Cell");
      c->transform.SetPosition({-25.0f + i % 50, 0, static_cast<float>(i / 50)});
      c->AddComponent<MeshRenderer>(kCells[(i / 50) / 7 % 6]);
    }
    GameObject* tractor = w.CreateObject("Tractor");
    tractor->transform.SetPosition({-6, 0, -6});
    tractor->transform.SetEulerAngles({0, 30, 0});
    tractor->AddComponent<MeshRenderer>("tractor_classic", Color::Bytes(200, 45, 35));
    GameObject* barn = w.CreateObject("Barn");
    barn->transform.SetPosition({14, 0, -4});
    barn->AddComponent<MeshRenderer>("barn");
    if (strayMesh) {
      GameObject* s = w.CreateObject("Stray");
      s->transform.SetPosition({4, 0, -12});
      s->transform.SetLocalScale({6, 6, 6});
      s->AddComponent<MeshRenderer>(strayMesh);
    }
    GameObject* dust = w.CreateObject("Dust");
    dust->transform.SetPosition({-6, 1, -9});
    ParticleEmitter* e = dust->AddComponent<ParticleEmitter>();
    e->Stop();  // it started on being added; only the burst below is wanted
    e->startColor = Color::Bytes(200, 170, 120, 220);
    e->startSize = 0.6f;
    e->startSpeed = 3.0f;
    e->spreadAngle = 40.0f;
    e->Emit(200);

    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* panel = w.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->Place({0, 1}, {220, -100}, {400, 160});  // top-left corner
    panel->AddComponent<Image>(kPanel);
    GameObject* label = w.CreateObject("Title", panel);
    label->AddComponent<RectTransform>()->Stretch();
    Text* t = label->AddComponent<Text>("Field 1: 0 / 2000");
    t->fontSize = 36;
    t->color = Color::White();
    t->outline = true;
    t->alignment = TextAnchor::MiddleCenter;
    GameObject* go = w.CreateObject("GoBtn", canvas);
    go->AddComponent<RectTransform>()->Place({1, 0}, {-160, 90}, {240, 100});  // bottom-right corner
    go->AddComponent<Image>(Color::Bytes(240, 180, 30));
    go->AddComponent<Button>()->AddOnClick("GoBtn", [] {});
  }

  // A grey 200 x 200 mini map panel at x 20..220, y 300..500 (its picture 25..215, 305..495),
  // 20 m across: 9.5 pixels a metre.
  static MiniMap* AddMiniMap(World& w) {
    GameObject* panel = w.CreateObject("MiniMap", w.Find("Canvas"));
    panel->AddComponent<RectTransform>()->Place({0, 1}, {20, -300}, {200, 200});
    panel->AddComponent<Image>(Color::Bytes(90, 90, 90));
    MiniMap* map = panel->AddComponent<MiniMap>();
    map->viewSize = 20.0f;
    return map;
  }

  static inline test::GlTestWindow gl_;
  static inline std::unique_ptr<GameView> view_;
  std::vector<uint8_t> pixels_;
};

TEST_F(SceneRender, AFarmFrameShowsTheSceneAndItsUi) {
  World w;
  BuildFarm(w, "no_such_mesh");
  for (int i = 0; i < 20; ++i) w.Tick(1.0f / 60);  // the dust spreads; it lives a second
  Draw(w);

  const Renderer::Stats& s = view_->renderer().stats();
  EXPECT_TRUE(s.hadCamera);
  EXPECT_GT(s.cellTiles, 20u) << "the field's cells are drawn by their tiles";
  EXPECT_LT(s.drawCalls, 2000 / 6) << "cells must be merged, a draw for many cells (the kept shadow map's first frame too)";
  EXPECT_EQ(s.particles, 200u);

  EXPECT_GT(DistinctColours(), 200) << "the frame is nearly blank";
  const Rgb sky = Mean(500, 0, 780, 30);
  const Rgb field = Mean(440, 420, 840, 560);
  EXPECT_GT(sky.b, sky.r) << "the sky at the top is blue";
  EXPECT_GT(Apart(field, sky), 60) << "the field below differs from the sky";

  // UI regions against what lies beside them.
  // The panel's top-left corner sits on the canvas corner's anchor: x 220..620, y 100..260.
  const Rgb panel = Mean(230, 110, 250, 130);  // away from its text
  EXPECT_NEAR(panel.r, 30, 6);
  EXPECT_NEAR(panel.g, 60, 6);
  EXPECT_NEAR(panel.b, 160, 6);
  EXPECT_GT(Apart(panel, Mean(640, 110, 660, 130)), 60) << "panel edge";
  // The button's bottom-right corner is anchored: x 880..1120, y 530..630.
  const Rgb button = Mean(900, 545, 1100, 600);
  EXPECT_GT(button.r, 200);
  EXPECT_GT(button.g, 140);
  EXPECT_LT(button.b, 80);
  // The title: white glyphs with dark outlines over the panel.
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }, 220, 100, 620, 260), 300);
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] < 20 && p[1] < 35 && p[2] < 90; }, 220, 100, 620, 260), 100);
  // The unknown mesh stands in as a magenta box.
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] > 120 && p[1] < 60 && p[2] > 120; }), 200);

  // Saved and read back, the picture is the frame.
  const auto file = std::filesystem::temp_directory_path() / "furrow_farm_frame.png";
  std::string error;
  ASSERT_TRUE(PngWriter::Write(file, pixels_, kW, kH, error)) << error;
  const test::DecodedPng png = test::ReadPng(file);
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.rgba, pixels_);
  std::printf("the farm frame is in %s\n", file.c_str());
}

TEST_F(SceneRender, APressedButtonLooksPressedAndAClickReachesIt) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Button* go = Button::Find(w, "GoBtn");
  ASSERT_NE(go, nullptr);
  Draw(w);
  const Rgb up = Mean(900, 540, 1100, 560);
  // The same screen point the window sends for a mouse press.
  EXPECT_EQ(EventSystem::Current(w)->PointerDown({1000, 580}), go);
  Draw(w);
  const Rgb down = Mean(900, 540, 1100, 560);
  EXPECT_GT(Apart(up, down), 40) << "pressed and released buttons look the same";
  EXPECT_EQ(EventSystem::Current(w)->PointerUp({1000, 580}), go);
}

TEST_F(SceneRender, TheFocusedButtonHasARingThatALaterCanvasCovers) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Draw(w);
  const std::vector<uint8_t> plain = pixels_;
  // The ring is bright yellow, in a band just outside the button (x 880..1120, y 530..630).
  const auto ring = [](const uint8_t* p) { return p[0] > 235 && p[1] > 200 && p[2] < 110; };
  const auto around = [&] {
    return Count(ring, 860, 514, 1140, 529) + Count(ring, 860, 631, 1140, 646) + Count(ring, 864, 540, 879, 620) +
           Count(ring, 1121, 540, 1136, 620);
  };
  EXPECT_EQ(around(), 0);

  EventSystem::Current(w)->SetFocused(w.Find("GoBtn"));
  Draw(w);
  EXPECT_GT(around(), 1500) << "no ring round the focused button";
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; }, 860, 510, 1140, 529), 300)
      << "the ring's dark edge, for bright backgrounds";
  const auto file = std::filesystem::temp_directory_path() / "furrow_focus_ring.png";
  std::string error;
  ASSERT_TRUE(PngWriter::Write(file, pixels_, kW, kH, error)) << error;

  // Under a see-through sheet drawn later (a loading screen) the button shows, but no ring:
  // Enter could not press it there.
  GameObject* over = w.CreateObject("Over");
  over->AddComponent<RectTransform>()->Stretch();
  over->AddComponent<Canvas>()->sortingOrder = 3;
  GameObject* sheet = w.CreateObject("Sheet", over);
  sheet->AddComponent<RectTransform>()->Stretch();
  sheet->AddComponent<Image>(Color::Bytes(30, 60, 160, 140));
  Draw(w);
  const std::vector<uint8_t> covered = pixels_;
  EventSystem::Current(w)->SetFocused(nullptr);
  Draw(w);
  EXPECT_EQ(covered, pixels_) << "a ring shows through what covers the button";
  w.DestroyImmediate(over);

  Draw(w);
  EXPECT_EQ(pixels_, plain) << "without the focus the frame is as before";
}

TEST_F(SceneRender, TheLowQualityLevelsDrawNoSunShadows) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Draw(w);
  const std::vector<uint8_t> shadowed = pixels_;
  view_->renderer().SetQualityLevel(Renderer::kFirstShadowedQuality - 1);
  Draw(w);
  view_->renderer().SetQualityLevel(5);
  long lighter = 0, darker = 0;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const int d = (pixels_[i] + pixels_[i + 1] + pixels_[i + 2]) - (shadowed[i] + shadowed[i + 1] + shadowed[i + 2]);
    lighter += d > 30;
    darker += d < -30;
  }
  EXPECT_GT(lighter, 500) << "the shadows did not go";
  // The lower level also draws the scene smaller and scaled up, so edges move a little.
  EXPECT_LT(darker, lighter / 5) << "turning shadows off darkened much";
}

TEST_F(SceneRender, QualityLevelsSizeTheShadowMapAndChangeThePicture) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  std::vector<uint8_t> frames[3];
  const int levels[3] = {0, 2, 5};
  int sizes[3] = {};
  for (int i = 0; i < 3; ++i) {
    view_->renderer().SetQualityLevel(levels[i]);
    Draw(w);
    frames[i] = pixels_;
    sizes[i] = view_->renderer().shadowMapSize();
  }
  view_->renderer().SetQualityLevel(5);
  EXPECT_EQ(sizes[1], 1024);
  EXPECT_EQ(sizes[2], 2048);
  EXPECT_NE(frames[0], frames[2]);
  EXPECT_NE(frames[1], frames[2]);
  EXPECT_NE(frames[0], frames[1]);
}

TEST_F(SceneRender, ASoftwareRasterizerSmoothsEdgesWhereAGraphicsCardMultisamples) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  const bool software = view_->softwareRasterizer();
  view_->renderer().SetQualityLevel(5);
  view_->SetSoftwareRasterizer(false);
  Draw(w);
  EXPECT_EQ(view_->sceneSamples(), 4);
  EXPECT_FALSE(view_->sceneSmoothed());
  const std::vector<uint8_t> sampled = pixels_;
  view_->SetSoftwareRasterizer(true);
  Draw(w);
  EXPECT_EQ(view_->sceneSamples(), 0);
  EXPECT_TRUE(view_->sceneSmoothed());
  // The filtered picture is the multisampled one but for a little along the edges.
  long far = 0, changed = 0;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const int d = std::abs(pixels_[i] - sampled[i]) + std::abs(pixels_[i + 1] - sampled[i + 1]) + std::abs(pixels_[i + 2] - sampled[i + 2]);
    far += d > 90;
    changed += d > 0;
  }
  EXPECT_LT(far, kW * kH / 100);
  EXPECT_GT(changed, 0);
  // A level without multisampling is not filtered either.
  view_->renderer().SetQualityLevel(1);
  Draw(w);
  EXPECT_FALSE(view_->sceneSmoothed());
  view_->renderer().SetQualityLevel(5);
  view_->SetSoftwareRasterizer(software);
}

// A shallow black and white edge stepping up a row every eight columns, drawn straight into a
// small scene target and copied out with the edge filter on or off; returns each pixel's red,
// bottom row first.
std::vector<int> SteppedEdge(bool smooth) {
  constexpr int kSideW = 64, kSideH = 32;
  GLint into = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into);
  SceneTarget scene;
  std::string error;
  EXPECT_TRUE(scene.Init(error)) << error;
  EXPECT_TRUE(scene.Begin(kSideW, kSideH, 0, smooth));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(1, 1, 1, 1);
  for (int step = 0; step < kSideW / 8; ++step) {
    glScissor(step * 8, 0, 8, 9 + step);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // Grey underneath, so a pixel the copy leaves out shows.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(into));
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  scene.End(static_cast<GLuint>(into), kSideW, kSideH);
  std::vector<uint8_t> rgba(kSideW * kSideH * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSideW, kSideH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<int> red;
  for (size_t i = 0; i < rgba.size(); i += 4) red.push_back(rgba[i]);
  return red;
}

TEST_F(SceneRender, TheEdgeFilterSoftensTheStepsOfAnEdgeAndKeepsEvenAreas) {
  gl_.target().Bind();
  const std::vector<int> plain = SteppedEdge(false), smoothed = SteppedEdge(true);
  ASSERT_EQ(plain.size(), smoothed.size());
  int plainWrong = 0, between = 0, evenChanged = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    const int y = static_cast<int>(i / 64), x = static_cast<int>(i % 64);
    const int edge = 9 + x / 8;  // the first black row of this column
    plainWrong += plain[i] != (y < edge ? 255 : 0);
    between += smoothed[i] > 24 && smoothed[i] < 231;
    // Two rows or more from the edge, and clear of the step beside it: one shade all round.
    if (y < edge - 2 || y > 16 + 1) evenChanged += smoothed[i] != plain[i];
  }
  // Every pixel of the picture, both halves of the rectangle the copy is drawn as.
  EXPECT_EQ(plainWrong, 0) << "the copy without the filter is not exact";
  EXPECT_GE(between, 7) << "the edge's seven steps were not softened";
  EXPECT_EQ(evenChanged, 0);
}

TEST_F(SceneRender, TheKeptShadowMapIsDrawnAgainOnlyWhereACasterChangedOrMoved) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);
  const auto keptTexels = [&] { return view_->renderer().stats().staticShadowTexels; };
  Draw(w);
  const long whole = 2048L * 2048L;
  EXPECT_EQ(keptTexels(), whole) << "a new world draws all of it";
  Draw(w);
  EXPECT_EQ(keptTexels(), 0) << "nothing changed";

  // A worked cell: a small patch round it, and the picture is the one a whole redraw gives.
  MeshRenderer* cell = nullptr;
  for (const auto& o : w.objects())
    if (o->name == "Cell")
      if (auto* r = o->GetComponent<MeshRenderer>(); r && r->mesh == "wheat" && o->transform.position().z > 10) cell = r;
  ASSERT_NE(cell, nullptr);
  cell->mesh = "plant";
  Draw(w);
  EXPECT_GT(keptTexels(), 0);
  EXPECT_LT(keptTexels(), whole / 100);
  const std::vector<uint8_t> patched = pixels_;
  view_->renderer().SetQualityLevel(3);  // another map size: all of it again on the way back
  Draw(w);
  view_->renderer().SetQualityLevel(5);
  Draw(w);
  EXPECT_EQ(keptTexels(), whole);
  EXPECT_TRUE(pixels_ == patched) << "the patched map differs from one drawn whole";

  // The tractor moving is drawn in the moving pass, the kept map only loses its old shadow;
  // standing still long enough, it joins the kept map again.
  GameObject* tractor = w.Find("Tractor");
  ASSERT_NE(tractor, nullptr);
  for (int i = 0; i < 3; ++i) {
    tractor->transform.SetPosition({-6.0f + static_cast<float>(i), 0, -6});
    Draw(w);
    EXPECT_EQ(view_->renderer().stats().movingCasters, 1u) << i;
    EXPECT_LT(keptTexels(), whole / 50) << i;
  }
  for (int i = 0; i <= Renderer::kStillFrames; ++i) Draw(w);
  EXPECT_EQ(view_->renderer().stats().movingCasters, 0u);
  EXPECT_GT(keptTexels(), 0) << "joined the kept map";
  const std::vector<uint8_t> settled = pixels_;
  view_->renderer().SetQualityLevel(3);
  Draw(w);
  view_->renderer().SetQualityLevel(5);
  Draw(w);
  EXPECT_TRUE(pixels_ == settled) << "the kept map after the move differs from one drawn whole";
}

// As the view moves, the kept map moves with it by whole texels: only the strips it newly
// covers are drawn, and the picture is the one a map drawn whole gives.
TEST_F(SceneRender, TheKeptShadowMapMovesWithTheViewAndDrawsOnlyWhatItNewlyCovers) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);
  const long whole = 2048L * 2048L;
  const auto keptTexels = [&] { return view_->renderer().stats().staticShadowTexels; };
  // Across the sun's view and along the ground towards it: the map's middle steps every
  // eighth of its side.
  const Vec3 sunward = ProjectOnPlane(-w.Find("Sun")->transform.forward(), Vec3::Up()).Normalized();
  const Vec3 across = Cross(Vec3::Up(), sunward).Normalized();
  const float step = Renderer::kShadowHalfExtent / 4.0f;
  GameObject* cam = w.Find("Camera");
  const Vec3 eye = cam->transform.position(), farm{0, 0, 10};
  const Vec3 back = -across * step, sideways = back + sunward * (1.5f * step);
  const struct {
    const char* what;
    Vec3 by;  // the view, eye and target, moved this far from where it started
    float rise;  // the eye alone goes this much higher, looking at the farm: the light's depth steps too
    long mostTexels;  // one strip is an eighth of the map
    bool exactly;  // straight across the sun's view the strips are known
  } cases[] = {
      {"a step across the sun", across * step, 0, whole / 8, true},
      {"two steps back across it", back, 0, whole / 4, true},
      {"towards the sun", sideways, 0, whole / 4, false},
      {"away from it and across", sideways + (-sunward - across) * (1.5f * step), 0, whole / 2, false},
      {"high over the farm", {}, 66.0f, whole * 3 / 4, false},
  };
  Draw(w);
  EXPECT_EQ(keptTexels(), whole);
  for (const auto& c : cases) {
    cam->transform.SetPosition(eye + c.by + Vec3::Up() * c.rise);
    cam->transform.LookAt(farm + c.by);
    Draw(w);
    EXPECT_GT(keptTexels(), 0) << c.what;
    EXPECT_LE(keptTexels(), c.mostTexels) << c.what;
    if (c.exactly) {
      EXPECT_EQ(keptTexels(), c.mostTexels) << c.what;
    }
    const std::vector<uint8_t> shifted = pixels_;
    Draw(w);
    EXPECT_EQ(keptTexels(), 0) << c.what << ": nothing more to draw";
    view_->renderer().SetQualityLevel(3);  // another map size: all of it again on the way back
    Draw(w);
    view_->renderer().SetQualityLevel(5);
    Draw(w);
    EXPECT_EQ(keptTexels(), whole);
    // The light's matrix is worked out afresh for each middle, so a depth can round the other
    // way at a shadow's very edge; a strip missed or a map moved wrong differs by thousands.
    long differ = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4)
      differ += std::abs(pixels_[i] - shifted[i]) + std::abs(pixels_[i + 1] - shifted[i + 1]) + std::abs(pixels_[i + 2] - shifted[i + 2]) > 24;
    EXPECT_LT(differ, 40) << c.what << ": the moved map differs from one drawn whole";
  }
}

TEST_F(SceneRender, WhatMovesOrChangesItsMeshIsDrawnAsItIsNow) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Draw(w);
  const std::vector<uint8_t> first = pixels_;
  GameObject* tractor = w.Find("Tractor");
  GameObject* barn = w.Find("Barn");
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"the tractor driven on", [&] { tractor->transform.SetPosition({-2, 0, -6}); },
       [&] { tractor->transform.SetPosition({-6, 0, -6}); }},
      {"the barn put under the tractor",  // moves with its new parent
       [&] { barn->transform.SetParent(&tractor->transform, false), tractor->transform.SetPosition({-2, 0, -6}); },
       [&] { barn->transform.SetParent(nullptr, false), barn->transform.SetPosition({14, 0, -4}), tractor->transform.SetPosition({-6, 0, -6}); }},
      {"the tractor's mesh swapped", [&] { tractor->GetComponent<MeshRenderer>()->mesh = "barn"; },
       [&] { tractor->GetComponent<MeshRenderer>()->mesh = "tractor_classic"; }},
      {"the barn hidden", [&] { barn->SetActive(false); }, [&] { barn->SetActive(true); }},
  };
  for (const auto& c : cases) {
    c.change();
    Draw(w);
    EXPECT_NE(pixels_, first) << c.what;
    c.undo();
    Draw(w);
    EXPECT_EQ(pixels_, first) << c.what << ", and back";
  }
}

// Field cells are merged into tiles of the ground; a cell that changes merges its own tile
// again and no other, and a frame where nothing changed merges nothing.
TEST_F(SceneRender, AChangedCellMergesItsTileAlone) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);
  const Renderer::Stats& stats = view_->renderer().stats();
  Draw(w);
  EXPECT_GT(stats.cellTiles, 10u);
  EXPECT_GT(stats.tilesRefilled, 10);
  Draw(w);
  EXPECT_EQ(stats.tilesRefilled, 0) << "nothing changed";
  EXPECT_EQ(stats.tileMerges, 0) << "nothing changed";

  std::vector<GameObject*> cells;
  for (const auto& o : w.objects())
    if (o->name == "Cell" && o->transform.position().z > 2 && o->transform.position().z < 6 && std::abs(o->transform.position().x) < 3)
      cells.push_back(o.get());
  ASSERT_GE(cells.size(), 2u);
  MeshRenderer* r = cells[0]->GetComponent<MeshRenderer>();
  const std::string mesh = r->mesh;
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"its mesh", [&] { r->mesh = mesh == "wheat" ? "stubble" : "wheat"; }, [&] { r->mesh = mesh; }},
      {"its tint", [&] { r->color = Color::Bytes(200, 40, 40); }, [&] { r->color = Color::White(); }},
      {"hidden", [&] { r->SetEnabled(false); }, [&] { r->SetEnabled(true); }},
      {"its object gone", [&] { cells[0]->SetActive(false); }, [&] { cells[0]->SetActive(true); }},
      {"moved a little", [&] { cells[0]->transform.SetPosition(cells[0]->transform.position() + Vec3{0, 0.05f, 0}); },
       [&] { cells[0]->transform.SetPosition(cells[0]->transform.position() - Vec3{0, 0.05f, 0}); }},
  };
  const std::vector<uint8_t> first = pixels_;
  for (const auto& c : cases) {
    c.change();
    Draw(w);
    EXPECT_EQ(stats.tilesRefilled, 1) << c.what;
    EXPECT_GE(stats.tileMerges, 1) << c.what;
    EXPECT_LE(stats.tileMerges, CellTiles::kVariants) << c.what << ": one tile's meshes at most";
    EXPECT_NE(pixels_, first) << c.what;
    c.undo();
    Draw(w);
    EXPECT_EQ(stats.tilesRefilled, 1) << c.what << ", and back";
    Draw(w);
    EXPECT_EQ(stats.tilesRefilled, 0) << c.what << ", then still";
  }
  EXPECT_EQ(pixels_, first) << "every change undone";
}

// Where the detail is the same, a field merged into tiles looks as its cells drawn one by one.
TEST_F(SceneRender, MergedCellsLookAsCellsDrawnOneByOne) {
  World w;
  Stage(w, {0, 4, -5}, {0, 0, 4}, {50, 30, 0});
  static constexpr const char* kCells[] = {"cell_earth", "cell_ploughed", "seedling", "plant", "wheat", "stubble"};
  for (int i = 0; i < 96; ++i) {
    GameObject* c = w.CreateObject("Cell");
    c->transform.SetPosition({-6.0f + static_cast<float>(i % 12), 0, static_cast<float>(i / 12)});
    c->AddComponent<MeshRenderer>(kCells[i % 6], i % 7 == 0 ? Color::Bytes(230, 200, 160) : Color::White());
  }
  w.Tick(1.0f / 60);
  // Every cell within the nearest detail's reach at both levels.
  for (const int quality : {1, 5}) {
    view_->renderer().SetQualityLevel(quality);
    view_->renderer().SetMergedCells(false);
    Draw(w);
    EXPECT_EQ(view_->renderer().stats().cellTiles, 0u) << quality;
    const std::vector<uint8_t> oneByOne = pixels_;
    view_->renderer().SetMergedCells(true);
    Draw(w);
    EXPECT_GT(view_->renderer().stats().cellTiles, 4u) << quality;
    // The corners are worked out on the processor instead of the driver: a rounding apart.
    long apart = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4)
      apart += std::abs(pixels_[i] - oneByOne[i]) + std::abs(pixels_[i + 1] - oneByOne[i + 1]) + std::abs(pixels_[i + 2] - oneByOne[i + 2]) > 24;
    EXPECT_LT(apart, 50) << "pixels apart at quality " << quality;
  }
  view_->renderer().SetQualityLevel(5);
}

// The tile programs work the fog out at a face's corners, not per pixel: a field deep in the fog
// looks as its cells drawn one by one by the mesh programs, with and without shadows. The camera
// sees only 100 m, so the fog is thick on cells the shadow map still covers.
TEST_F(SceneRender, TilesInTheFogLookAsTheirCellsDrawnOneByOne) {
  World w;
  Stage(w, {0, 30, 0}, {0, 0, 55}, {90, 0, 0});
  Camera::Active(w)->farClip = 100;
  static constexpr const char* kCells[] = {"cell_earth", "cell_ploughed", "seedling", "plant", "wheat", "stubble"};
  for (int i = 0; i < 24 * 30; ++i) {
    GameObject* c = w.CreateObject("Cell");
    c->transform.SetPosition({-12.0f + static_cast<float>(i % 24), 0, 40.0f + static_cast<float>(i / 24)});
    c->AddComponent<MeshRenderer>(kCells[(i / 24 + i % 24 / 3) % 6]);
  }
  w.Tick(1.0f / 60);
  // Both levels draw simple cells, one by one too, so the details are alike; the second has shadows.
  for (const int quality : {1, 2}) {
    view_->renderer().SetQualityLevel(quality);
    view_->renderer().SetMergedCells(false);
    Draw(w);
    const std::vector<uint8_t> oneByOne = pixels_;
    view_->renderer().SetMergedCells(true);
    Draw(w);
    const Renderer::Stats& s = view_->renderer().stats();
    EXPECT_GT(s.cellTiles, 20u) << quality;
    EXPECT_GT(s.fogAtCorners, 1000u) << quality << ": the tiles are drawn by their own programs";
    if (quality > 1) {
      EXPECT_LT(s.sunlitTiles, s.cellTiles) << quality << ": some tiles are on the shadow map";
    }
    // The fog takes up to a third of a cell's colour here, and a twentieth from one side of a
    // cell to the other; blended from the corners it is within a level or two. The corners are
    // worked out on the processor, so a few pixels along edges fall either way.
    long apart = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4)
      apart += std::abs(pixels_[i] - oneByOne[i]) + std::abs(pixels_[i + 1] - oneByOne[i + 1]) + std::abs(pixels_[i + 2] - oneByOne[i + 2]) > 6;
    EXPECT_LT(apart, 100) << "pixels apart at quality " << quality;
  }
  view_->renderer().SetQualityLevel(5);
}

// Tiles wholly off the shadow map are drawn without the lookup, and look as their cells drawn
// one by one with it; tiles on the map keep the shadows cast on them. The sun stands straight
// overhead, so the map covers the ground up to about 70 m ahead (both groups of cells keep one
// detail, drawn either way); a box out of the picture
// shades the near cells.
TEST_F(SceneRender, TilesOffTheShadowMapSkipTheLookupAndLookTheSame) {
  World w;
  Stage(w, {0, 4, 0}, {0, 0, 14}, {90, 0, 0});
  for (const float z0 : {9.0f, 80.0f})
    for (int i = 0; i < 48; ++i) {
      GameObject* c = w.CreateObject("Cell");
      c->transform.SetPosition({-6.0f + static_cast<float>(i % 12), 0, z0 + static_cast<float>(i / 12)});
      c->AddComponent<MeshRenderer>("cell_ploughed");
    }
  GameObject* roof = w.CreateObject("Roof");
  roof->transform.SetPosition({0, 12, 9});
  MeshRenderer* shade = roof->AddComponent<MeshRenderer>("barn");
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);

  // The roof's shadow is in the picture.
  long shaded = 0;
  const std::vector<uint8_t> oneByOne = ShadedOneByOne(w, *shade, shaded);
  ASSERT_GT(shaded, 2000) << "the roof shades the near cells";

  view_->renderer().SetMergedCells(true);
  Draw(w);
  const Renderer::Stats& s = view_->renderer().stats();
  EXPECT_GT(s.sunlitTiles, 0u) << "the far tiles are off the map";
  EXPECT_LT(s.sunlitTiles, s.cellTiles) << "the near tiles are on it";
  const long apart = PixelsApartFrom(oneByOne);
  // The far cells are a dozen pixels tall: a row along their edge falls either way, as the merged
  // corners are worked out on the processor. A wrong program or a lost shadow is thousands.
  EXPECT_LT(apart, 150) << "pixels apart";
}

// The runs of a tile's faces turned from the sun are drawn without the shadow lookup, and the
// field looks as its cells drawn one by one with it: those faces had no sun to lose, and the
// faces towards the sun keep the shadow a roof casts on them. The sun comes from behind the eye
// on the left, so the eye sees faces of both kinds.
TEST_F(SceneRender, TileFacesTurnedFromTheSunSkipTheLookupAndLookTheSame) {
  World w;
  Stage(w, {0, 4, -5}, {0, 0, 4}, {40, 35, 0});
  for (int i = 0; i < 96; ++i) {
    GameObject* c = w.CreateObject("Cell");
    c->transform.SetPosition({-6.0f + static_cast<float>(i % 12), 0, static_cast<float>(i / 12)});
    c->AddComponent<MeshRenderer>(i % 2 ? "wheat" : "plant");
  }
  GameObject* roof = w.CreateObject("Roof");
  roof->transform.SetPosition({2, 9, 0});
  MeshRenderer* shade = roof->AddComponent<MeshRenderer>("barn");
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);

  long shaded = 0;
  const std::vector<uint8_t> oneByOne = ShadedOneByOne(w, *shade, shaded);
  ASSERT_GT(shaded, 2000) << "the roof shades some of the cells";

  view_->renderer().SetMergedCells(true);
  Draw(w);
  const Renderer::Stats& s = view_->renderer().stats();
  EXPECT_EQ(s.sunlitTiles, 0u) << "every tile is on the map";
  EXPECT_GT(s.turnedFromSun, 50u) << "the sides turned from the sun are drawn without the lookup";
  EXPECT_LT(s.turnedFromSun * 2, s.triangles) << "the tops and the sides towards the sun are not";
  const long apart = PixelsApartFrom(oneByOne);
  // As merged cells everywhere: a rounding apart along some edges. A lost shadow is thousands.
  EXPECT_LT(apart, 50) << "pixels apart";
  view_->renderer().SetMergedCells(true);
}

// A tile's faces of one facing go from the furthest out along their normal inwards, so an eye
// that sees them draws the nearer first. The cells are given from the back of each facing, on
// both sides of the tile, turned and not, as a field lists them.
TEST_F(SceneRender, AMergedTileDrawsEachFacingsFacesFromTheFrontInwards) {
  MeshLibrary meshes;
  CellTiles tiles(0.2f);
  const int wheat = meshes.Find("wheat");
  for (const float yaw : {0.0f, 30.0f}) {
    tiles.Clear();
    tiles.BeginRefill();
    const int tile = tiles.TileAt({0.5f, 0, 0.5f}, 0);
    for (int i = 0; i < 16; ++i) {
      CellTiles::Cell c;
      c.model = Mat4::TRS({0.5f + static_cast<float>(i % 4), 0, 0.5f + static_cast<float>(i / 4)}, Quat::Euler(0, yaw, 0), Vec3::One());
      c.mesh = wheat;
      tiles.Add(tile, c);
    }
    tiles.MarkChanged(tile);
    tiles.EndRefill(meshes, 0);
    for (const CellTiles::Variant variant : {CellTiles::kFull, CellTiles::kSimple}) {
      const CellTiles::Merged& m = tiles.MeshOf(tile, variant, meshes);
      ASSERT_GT(m.indexCount, 0);
      std::vector<uint32_t> indices(static_cast<size_t>(m.indexCount));
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
      glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());
      const uint32_t corners = *std::max_element(indices.begin(), indices.end()) + 1;
      std::vector<MeshLibrary::Vertex> vertices(corners);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners * sizeof(MeshLibrary::Vertex)), vertices.data());
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      const auto at = [&](uint32_t i) { return Vec3{vertices[i].position[0], vertices[i].position[1], vertices[i].position[2]}; };
      uint32_t covered = 0;
      int ordered = 0;
      for (const CellTiles::Facing& f : m.facings) {
        covered += f.count;
        if (f.always) continue;
        float last = 1e30f;
        for (uint32_t k = f.first; k < f.first + f.count; k += 3) {
          const float out = Dot(f.normal, at(indices[k]));
          EXPECT_LE(out, last + 1e-4f) << "yaw " << yaw << ", triangle " << k / 3 << " after a nearer one";
          EXPECT_GE(out, f.nearest - 1e-4f);
          last = std::min(last, out);
        }
        ordered += f.count > 3;
      }
      EXPECT_EQ(covered, static_cast<uint32_t>(m.indexCount)) << "every triangle in one run";
      EXPECT_GE(ordered, 5) << "the top and four sides at least";
    }
  }
}

TEST_F(SceneRender, TheKeyHelpCoversTheMiddleAndGoesAgain) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Draw(w);
  const std::vector<uint8_t> plain = pixels_;
  const Rgb before = Mean(420, 250, 860, 470);
  view_->ui().SetHelpShown(true);
  Draw(w);
  view_->ui().SetHelpShown(false);
  const auto file = std::filesystem::temp_directory_path() / "furrow_key_help.png";
  std::string error;
  ASSERT_TRUE(PngWriter::Write(file, pixels_, kW, kH, error)) << error;
  const Rgb help = Mean(420, 250, 860, 470);
  EXPECT_LT(help.r + help.g + help.b, 150) << "the help box is dark";
  EXPECT_GT(Apart(help, before), 60);
  // Its lines: bright glyphs inside the box.
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }, 340, 200, 940, 520), 500);
  Draw(w);
  EXPECT_EQ(pixels_, plain) << "hidden again, the frame is as before";
}

TEST_F(SceneRender, TheMiniMapShowsTheWorldFromAboveAndPointsAtItsTarget) {
  World w;
  BuildFarm(w);
  GameObject* tractor = w.Find("Tractor");
  tractor->transform.SetEulerAngles({0, 0, 0});  // facing +z: up on the map
  GameObject* goal = w.CreateObject("Goal");
  goal->transform.SetPosition({40, 0, -6});  // straight to the tractor's right
  MiniMap* map = AddMiniMap(w);
  w.Tick(1.0f / 60);
  Draw(w);
  const Rgb bare = Mean(40, 320, 200, 480);
  EXPECT_NEAR(bare.r, 90, 4) << "without a target the map is its panel alone";

  map->SetTarget(tractor);
  map->RefreshCompassTarget(&goal->transform);
  ASSERT_TRUE(map->hasBearing());
  EXPECT_NEAR(map->bearingToTarget(), 90, 1);
  Draw(w);
  // The tractor, red, seen from above in the middle of the map.
  EXPECT_GT(Count([](const uint8_t* p) { return p[0] > 120 && p[1] < 70 && p[2] < 70; }, 80, 360, 160, 440), 80);
  // The ground around it, not the panel's grey.
  EXPECT_GT(Apart(Mean(35, 315, 60, 340), bare), 40);
  // The compass marker on the right-hand rim, and not on the left.
  const auto orange = [](const uint8_t* p) { return p[0] > 200 && p[1] > 60 && p[1] < 120 && p[2] < 70; };
  EXPECT_GT(Count(orange, 180, 380, 216, 420), 30);
  EXPECT_EQ(Count(orange, 24, 380, 60, 420), 0);
  // The frame of the panel still shows around the map.
  EXPECT_NEAR(Mean(21, 310, 23, 490).r, 90, 6);
  // A steady frame with a map allocates nothing either (a few redraws first: in a fresh process
  // the driver compiles the map pass's state on its first frames).
  for (int i = 0; i < 2 * MiniMapPicture::kRedrawEvery; ++i) Draw(w);
  // A whole round of frames, one of which draws the map's world again.
  const long before = test::AllocationCount();
  gl_.target().Bind();
  for (int i = 0; i < MiniMapPicture::kRedrawEvery; ++i) view_->Draw(w, kW, kH);
  if (before >= 0) {
    EXPECT_EQ(test::AllocationCount() - before, 0);
  }
  const auto file = std::filesystem::temp_directory_path() / "furrow_mini_map.png";
  std::string error;
  ASSERT_TRUE(PngWriter::Write(file, pixels_, kW, kH, error)) << error;
}

// Where the pixels passing `pred` lie on average inside the box, and how many there are.
struct Spot {
  double x = 0, y = 0;
  long n = 0;
};

TEST_F(SceneRender, TheMiniMapTurnsAndScrollsEveryFrameAndRedrawsTheWorldEveryFewFrames) {
  World w;
  BuildFarm(w);
  GameObject* tractor = w.Find("Tractor");
  tractor->transform.SetEulerAngles({0, 0, 0});
  // A blue tractor 6 m east of the red one.
  GameObject* post = w.CreateObject("Post");
  post->transform.SetPosition({0, 0, -6});
  post->AddComponent<MeshRenderer>("tractor_classic", Color::Bytes(30, 60, 230));
  MiniMap* map = AddMiniMap(w);
  map->SetTarget(tractor);
  const auto blue = [&] {
    Spot s;
    for (int y = 305; y < 495; ++y)
      for (int x = 25; x < 215; ++x) {
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kW + x) * 4];
        if (p[2] > 120 && p[0] < 70 && p[1] < 90) s.x += x, s.y += y, ++s.n;
      }
    if (s.n) s.x /= static_cast<double>(s.n), s.y /= static_cast<double>(s.n);
    return s;
  };
  const auto frame = [&] {
    w.Tick(1.0f / 60);
    Draw(w);
  };

  frame();
  const long first = view_->miniMap().redraws();
  Spot s = blue();
  ASSERT_GT(s.n, 40);
  EXPECT_NEAR(s.x, 120 + 57, 8) << "east is to the right while the tractor faces north";
  EXPECT_NEAR(s.y, 400, 8);

  // Turned to face east, and a metre on: east is up, 5 m ahead, with the world not drawn again.
  tractor->transform.SetEulerAngles({0, 90, 0});
  tractor->transform.SetPosition({-5, 0, -6});
  frame();
  EXPECT_EQ(view_->miniMap().redraws(), first);
  s = blue();
  EXPECT_NEAR(s.x, 120, 8);
  EXPECT_NEAR(s.y, 400 - 47.5, 8);

  for (int i = 2; i < MiniMapPicture::kRedrawEvery; ++i) frame();
  EXPECT_EQ(view_->miniMap().redraws(), first);
  frame();
  EXPECT_EQ(view_->miniMap().redraws(), first + 1) << "cells change while they are worked";

  // Driven further than the picture's margin: drawn again at once.
  tractor->transform.SetPosition({-5 + 0.2f * map->viewSize, 0, -6});
  frame();
  EXPECT_EQ(view_->miniMap().redraws(), first + 2);
  s = blue();
  EXPECT_NEAR(s.y, 400 - (5 - 0.2 * 20) * 9.5, 8);
}

// The map draws a tile's like cells as one rectangle each run: each cell still shows in its own
// colour, as the cells drawn one by one show it, when one of a block of sixteen differs from the
// rest by its mesh, its tint, its height or by being hidden, and the block alike takes a few
// triangles instead of two a cell.
TEST_F(SceneRender, TheMapShowsEachCellOfARunInItsOwnColour) {
  const struct {
    const char* what;
    const char* mesh;  // the block's
    const char* odd;  // the odd cell's (null: hidden)
    Color tint;  // the odd cell's
  } cases[] = {
      {"another mesh", "cell_earth", "cell_ploughed", Color::White()},
      {"another tint", "cell_earth", "cell_earth", Color::Bytes(200, 40, 40)},
      {"lower", "wheat", "stubble", Color::White()},
      {"hidden", "wheat", nullptr, Color::White()},
      {"all alike", "cell_earth", "cell_earth", Color::White()},
  };
  // A 4 x 4 block of cells on one tile, the odd one second in its row and column, seen on a map
  // centred 4 m north of it, clear of the map's marker (the camera looks at the sky and casts no
  // shadows, so the frame's triangles are the map's). Each cell's middle, 3 x 3 pixels, on the map.
  constexpr int kCells = 16, kOdd = 5;
  const auto draw = [&](const auto& c, bool merged, std::vector<Rgb>& middles) {
    World w;
    Stage(w, {0, 2, -30}, {0, 40, 0}, {50, 30, 0});
    for (int i = 0; i < kCells; ++i) {
      if (i == kOdd && !c.odd) continue;
      GameObject* cell = w.CreateObject("Cell");
      cell->transform.SetPosition({0.5f + static_cast<float>(i % 4), 0, 0.5f + static_cast<float>(i / 4)});
      cell->AddComponent<MeshRenderer>(i == kOdd ? c.odd : c.mesh, i == kOdd ? c.tint : Color::White());
    }
    GameObject* middle = w.CreateObject("Middle");
    middle->transform.SetPosition({2, 0, 6});
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    AddMiniMap(w)->SetTarget(middle);
    w.Tick(1.0f / 60);
    view_->renderer().SetMergedCells(merged);
    Draw(w);  // a new world: the map is drawn at once
    middles.clear();
    for (int i = 0; i < kCells; ++i) {
      const int x = static_cast<int>(std::lround(120 + 9.5 * (-1.5 + i % 4))), y = static_cast<int>(std::lround(400 - 9.5 * (-5.5 + i / 4)));
      middles.push_back(Mean(x - 1, y - 1, x + 2, y + 2));
    }
    return view_->renderer().stats().triangles;
  };
  view_->renderer().SetQualityLevel(1);
  for (const auto& c : cases) {
    std::vector<Rgb> merged, oneByOne;
    const size_t mergedTriangles = draw(c, true, merged), oneByOneTriangles = draw(c, false, oneByOne);
    for (int i = 0; i < kCells; ++i)
      EXPECT_LT(Apart(merged[i], oneByOne[i]), 6) << c.what << ": cell " << i << " on the map";
    const bool alike = c.odd && std::string_view(c.odd) == c.mesh && c.tint == Color::White();
    if (!alike)
      EXPECT_GT(Apart(oneByOne[kOdd], oneByOne[kOdd - 1]), 30) << c.what << ": the odd cell differs from its neighbour";
    else
      EXPECT_LE(mergedTriangles + 2 * kCells - 4, oneByOneTriangles) << "a block alike is a rectangle on the map";
  }
  view_->renderer().SetMergedCells(true);
  view_->renderer().SetQualityLevel(5);
}

// Looking down over an empty world: below the horizon the sky fades into the ground colour and
// stays there, with no seam where the sky stops being drawn, level or rolled.
TEST_F(SceneRender, BelowTheHorizonTheSkyFadesIntoTheGroundColourWithoutASeam) {
  const struct {
    const char* what;
    Vec3 euler;
  } cases[] = {{"level", {30, 20, 0}}, {"rolled", {28, -40, 25}}, {"straight down", {90, 0, 0}}};
  for (const auto& c : cases) {
    World w;
    GameObject* cam = w.CreateObject("Camera");
    cam->transform.SetPosition({0, 10, 0});
    cam->transform.SetEulerAngles(c.euler);
    cam->AddComponent<Camera>();
    Draw(w);
    const auto at = [&](int x, int y) { return &pixels_[(static_cast<size_t>(y) * kW + x) * 4]; };
    long ground = 0, steps = 0;
    for (const int x : {0, kW / 3, kW - 1})
      for (int y = 0; y < kH; ++y) {
        const uint8_t* p = at(x, y);
        ground += std::abs(p[0] - 120) + std::abs(p[1] - 140) + std::abs(p[2] - 110) <= 3;
        if (y == 0) continue;
        const uint8_t* q = at(x, y - 1);
        steps += std::abs(p[0] - q[0]) > 3 || std::abs(p[1] - q[1]) > 3 || std::abs(p[2] - q[2]) > 3;
      }
    EXPECT_GT(ground, kH / 2) << c.what << ": the lower part is the ground colour";
    if (c.euler.x < 80) {
      EXPECT_LT(ground, 3 * kH - kH / 8) << c.what << ": nearer the horizon it is lighter";
    }
    EXPECT_EQ(steps, 0) << c.what << ": a seam";
  }
}

// Every pixel of the sky is within two levels of the colour its own view ray has: just above the
// horizon, where the colour changes fastest, below it, turned, rolled and looking up. (A sky that
// blends colours worked out at the corners of a coarse grid was up to 10 levels off below the
// horizon and 30 where it is rolled.)
TEST_F(SceneRender, EverySkyPixelIsWithinTwoLevelsOfItsRaysColour) {
  const Color sky = Color::Bytes(140, 190, 235);
  const Vec3 zenith{sky.r * 0.8f, sky.g * 0.8f, sky.b * 0.8f};
  const Vec3 horizon{sky.r * 0.6f + 0.4f, sky.g * 0.6f + 0.4f, sky.b * 0.6f + 0.4f};
  const Vec3 ground{120 / 255.0f, 140 / 255.0f, 110 / 255.0f};
  const auto mix = [](const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; };
  const Vec3 cases[] = {{5, 20, 0}, {30, -40, 0}, {-35, 60, 0}, {10, 0, 20}, {-20, 120, -35}};
  for (const Vec3& euler : cases) {
    World w;
    GameObject* cam = w.CreateObject("Camera");
    cam->transform.SetPosition({0, 10, 0});
    cam->transform.SetEulerAngles(euler);
    Camera* camera = cam->AddComponent<Camera>();
    Draw(w);
    const Quat q = cam->transform.rotation();
    const Vec3 right = q * Vec3::Right(), up = q * Vec3::Up(), forward = q * Vec3::Forward();
    const float tanY = std::tan(camera->fieldOfView * kDeg2Rad * 0.5f), tanX = tanY * kW / kH;
    long off = 0, worst = 0;
    for (int y = 0; y < kH; y += 3)
      for (int x = 0; x < kW; x += 3) {
        const float nx = (x + 0.5f) / kW * 2 - 1, ny = 1 - (y + 0.5f) / kH * 2;  // rows from the top
        const Vec3 d = (forward + right * (nx * tanX) + up * (ny * tanY)).Normalized();
        const Vec3 want = d.y >= 0 ? mix(horizon, zenith, std::pow(d.y, 0.6f)) : mix(horizon, ground, std::clamp(-d.y * 4, 0.0f, 1.0f));
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kW + x) * 4];
        const long apart = std::max({std::lround(std::abs(p[0] - want.x * 255)), std::lround(std::abs(p[1] - want.y * 255)),
                                     std::lround(std::abs(p[2] - want.z * 255))});
        worst = std::max(worst, apart);
        off += apart > 2;
      }
    EXPECT_EQ(off, 0) << "turned " << euler.x << ", " << euler.y << ", " << euler.z << ": at most " << worst << " levels apart";
  }
}

TEST_F(SceneRender, WithoutACameraTheFrameIsPlainSkyAndTheUiStillShows) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->Stretch();
  canvas->AddComponent<Canvas>();
  GameObject* panel = w.CreateObject("Panel", canvas);
  panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  panel->AddComponent<Image>(kPanel);
  Draw(w);
  EXPECT_FALSE(view_->renderer().stats().hadCamera);
  EXPECT_LT(Apart(Mean(0, 0, 100, 100), Mean(1180, 620, 1280, 720)), 1) << "the empty frame is one colour";
  EXPECT_GT(Apart(Mean(600, 320, 680, 400), Mean(0, 0, 100, 100)), 60) << "the centred panel shows";
}

TEST_F(SceneRender, ASteadyFrameAllocatesNothing) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  // At every quality level: each has its own passes and buffers.
  for (int quality = 0; quality < QualitySettings::kLevels; ++quality) {
    view_->renderer().SetQualityLevel(quality);
    Draw(w);
    Draw(w);  // scratch storage has grown to the scene by now
    const long before = test::AllocationCount();
    gl_.target().Bind();
    view_->Draw(w, kW, kH);
    if (before >= 0) EXPECT_EQ(test::AllocationCount() - before, 0) << "quality " << quality;
    else std::printf("allocations are not counted in this build\n");
  }
  view_->renderer().SetQualityLevel(5);

  // Not a check, a figure: how long a 2,000-cell frame takes here (llvmpipe on CI).
  const auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 10;
  for (int i = 0; i < kFrames; ++i) {
    view_->Draw(w, kW, kH);
    glFinish();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  std::printf("2000 cells at %d x %d on %s: %.1f ms a frame\n", kW, kH, gl_.window().rendererName().c_str(), ms);
}

// A dialog that opens over a steady frame brings a canvas of its own; the frame that first paints
// it finds room for it among the canvases (the menu's first dialog allocated there).
TEST_F(SceneRender, ACanvasOpeningLaterPaintsWithoutAllocating) {
  World w;
  BuildFarm(w);
  w.Tick(1.0f / 60);
  Draw(w);
  Draw(w);
  GameObject* dialog = w.CreateObject("Dialog");
  dialog->AddComponent<RectTransform>()->Stretch();
  dialog->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* panel = w.CreateObject("Panel", dialog);
  panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
  panel->AddComponent<Image>(kPanel);
  w.Tick(1.0f / 60);
  const long before = test::AllocationCount();
  gl_.target().Bind();
  view_->Draw(w, kW, kH);
  if (before < 0) GTEST_SKIP() << "allocations are not counted in this build";
  EXPECT_EQ(test::AllocationCount() - before, 0);
  Draw(w);
  EXPECT_LT(Apart(Mean(600, 330, 680, 390), Rgb{30, 60, 160}), 6) << "the dialog's panel shows";
}

// The mini map moves over to where many copies of a mesh stand, more than it or the scene ever
// showed: the frame allocates nothing (each mesh's list has room for all its copies).
TEST_F(SceneRender, TheMiniMapMovingOverManyCopiesOfAMeshAllocatesNothing) {
  World w;
  BuildFarm(w);
  GameObject* tractor = w.Find("Tractor");
  AddMiniMap(w)->SetTarget(tractor);
  for (int i = 0; i < 30; ++i) {
    GameObject* tree = w.CreateObject("Tree");
    tree->transform.SetPosition({300.0f + static_cast<float>(i % 6) * 3, 0, static_cast<float>(i / 6) * 3});
    tree->AddComponent<MeshRenderer>("tree");
  }
  w.Tick(1.0f / 60);
  for (int i = 0; i < 3; ++i) Draw(w);
  tractor->transform.SetPosition({306, 0, 6});
  const long before = test::AllocationCount();
  gl_.target().Bind();
  view_->Draw(w, kW, kH);
  if (before < 0) GTEST_SKIP() << "allocations are not counted in this build";
  EXPECT_EQ(test::AllocationCount() - before, 0);
  EXPECT_GE(view_->renderer().stats().instances, 30u) << "the map draws the trees";
}

// A caster that stood still while the scene and the mini map were drawn for a while, then starts
// to move: its first frames in the moving shadow pass allocate nothing, nor does a kept caster going. The mini map points the
// meshes' instances elsewhere on its redraws, after which llvmpipe lays their vertex arrays out
// another way; the shadow program met that layout only with the first caster to move, and the
// driver built its code (a hundred allocations) in that frame.
TEST_F(SceneRender, ACasterThatStartsToMoveLaterAllocatesNothing) {
  World w;
  BuildFarm(w);
  GameObject* tractor = w.Find("Tractor");
  AddMiniMap(w)->SetTarget(tractor);
  w.Tick(1.0f / 60);
  view_->renderer().SetQualityLevel(5);
  for (int i = 0; i < 2 * MiniMapPicture::kRedrawEvery; ++i) Draw(w);
  ASSERT_EQ(view_->renderer().stats().movingCasters, 0u) << "everything has stood still so far";
  const long before = test::AllocationCount();
  gl_.target().Bind();
  size_t moving = 0;
  for (int i = 1; i <= 3; ++i) {
    tractor->transform.SetPosition({-6.0f + 0.2f * static_cast<float>(i), 0, -6});
    view_->Draw(w, kW, kH);
    moving = std::max(moving, view_->renderer().stats().movingCasters);
  }
  EXPECT_EQ(moving, 1u) << "the tractor is drawn in the moving pass";
  if (before < 0) GTEST_SKIP() << "allocations are not counted in this build";
  EXPECT_EQ(test::AllocationCount() - before, 0) << "the tractor starting to move";

  // A kept caster that goes leaves a hole in the kept map, drawn again without allocating.
  w.Find("Barn")->SetActive(false);
  const long beforeGone = test::AllocationCount();
  view_->Draw(w, kW, kH);
  EXPECT_GT(view_->renderer().stats().staticShadowTexels, 0) << "the barn's shadow is drawn out of the kept map";
  EXPECT_EQ(test::AllocationCount() - beforeGone, 0) << "the barn going";
}

}  // namespace
}  // namespace furrow
#endif
