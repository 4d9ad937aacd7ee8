#if FURROW_TEST_RENDER
// The quality table: each level's shadows, multisampling, draw distance and resolution, clamping
// outside the six levels, and the scaled scene size.

#include <gtest/gtest.h>

#include <string>

#include "art/mesh_factory.h"
#include "render/quality_settings.h"
#include "render/renderer.h"

namespace furrow {
namespace {

TEST(QualitySettings, EachLevelChangesRealSettings) {
  const struct {
    int level, shadow, samples;
    float distance, scale;
  } cases[] = {
      {0, 0, 0, 120, 0.5f},    {1, 0, 0, 160, 0.6f},    {2, 1024, 2, 220, 1},
      {3, 1024, 2, 300, 1},    {4, 2048, 4, 400, 1},    {5, 2048, 4, 500, 1},
      {-3, 0, 0, 120, 0.5f},   {9, 2048, 4, 500, 1},  // clamped to the ends
  };
  for (const auto& c : cases) {
    const QualitySettings q = QualitySettings::ForLevel(c.level);
    EXPECT_EQ(q.shadowMapSize, c.shadow) << c.level;
    EXPECT_EQ(q.msaaSamples, c.samples) << c.level;
    EXPECT_FLOAT_EQ(q.drawDistance, c.distance) << c.level;
    EXPECT_FLOAT_EQ(q.resolutionScale, c.scale) << c.level;
    EXPECT_LT(q.fogStart(), q.drawDistance) << c.level;
  }
}

TEST(QualitySettings, HigherLevelsNeverDrawLess) {
  for (int level = 1; level < QualitySettings::kLevels; ++level) {
    const QualitySettings lo = QualitySettings::ForLevel(level - 1), hi = QualitySettings::ForLevel(level);
    EXPECT_GE(hi.shadowMapSize, lo.shadowMapSize) << level;
    EXPECT_GE(hi.msaaSamples, lo.msaaSamples) << level;
    EXPECT_GT(hi.drawDistance, lo.drawDistance) << level;
    EXPECT_GE(hi.resolutionScale, lo.resolutionScale) << level;
  }
}

TEST(QualitySettings, ShadowsStartAtTheRendererFirstShadowedLevel) {
  EXPECT_EQ(QualitySettings::ForLevel(Renderer::kFirstShadowedQuality - 1).shadowMapSize, 0);
  EXPECT_GT(QualitySettings::ForLevel(Renderer::kFirstShadowedQuality).shadowMapSize, 0);
}

// Which mesh each cell state draws: full meshes near the camera from High up, then their rows
// without the ends, few-triangle stand-ins further off and at every distance below, tops alone
// from far away or from above; meshes that are not cells never change.
TEST(QualitySettings, CellMeshByQualityAndDistance) {
  const float near = 5.0f, far = 60.0f, above = QualitySettings::kFromAbove;
  const struct {
    int level;
    float distance;
    const char* id;
    const char* drawn;
  } cases[] = {
      {5, near, "wheat", "wheat"},           {5, above, "wheat", "wheat_far"},
      {5, 30.0f, "wheat", "wheat_low"},      {4, 30.0f, "plant", "plant_low"},
      {3, far, "plant", "plant_low"},         {3, near, "cell_ploughed", "cell_ploughed"},
      {3, 30.0f, "seedling", "seedling_low"}, {4, near, "stubble", "stubble"},
      {3, 130.0f, "plant", "plant_far"},     {5, 130.0f, "wheat", "wheat_far"},
      {2, near, "wheat", "wheat_low"},       {2, far, "wheat", "wheat_far"},
      {1, near, "cell_earth", "cell_earth_low"}, {1, near, "cell_ploughed", "cell_ploughed_low"},
      {1, near, "seedling", "seedling_low"}, {1, near, "plant", "plant_low"},
      {1, near, "wheat", "wheat_low"},       {1, near, "stubble", "stubble_low"},
      {1, far, "plant", "plant_far"},        {1, far, "wheat", "wheat_far"},
      {1, above, "wheat", "wheat_far"},      {1, far, "stubble", "stubble_low"},
      {1, far, "seedling", "seedling_low"},  {0, 15.0f, "wheat", "wheat_far"},
      {1, 15.0f, "wheat", "wheat_low"},      {1, near, "tractor_classic", "tractor_classic"},
      {1, far, "tree", "tree"},              {0, above, "farmer", "farmer"},
      {-2, near, "plant", "plant_low"},      {9, near, "plant", "plant"},  // clamped
      {5, 18.0f, "wheat", "wheat_mid"},      {3, 18.0f, "stubble", "stubble_mid"},
      {4, 11.0f, "wheat", "wheat"},          {5, 18.0f, "plant", "plant"},  // no middle stand-in
      {2, 18.0f, "wheat", "wheat_low"},      {3, 24.0f, "wheat", "wheat_low"},
  };
  for (const auto& c : cases) {
    const std::string_view drawn = QualitySettings::ForLevel(c.level).MeshFor(c.id, c.distance);
    EXPECT_EQ(drawn, c.drawn) << c.id << " at level " << c.level << ", " << c.distance << " m";
  }
}

// Every stand-in is a mesh the art code makes, with fewer triangles than the cell it replaces,
// the middle one no more than the cell and no fewer than the simple one, and the distant one no
// more than the simple one.
TEST(QualitySettings, CellStandInsAreRealAndSmaller) {
  for (const char* id : {"cell_earth", "cell_ploughed", "seedling", "plant", "wheat", "stubble"}) {
    MeshData full, middle, simple, distant;
    ASSERT_TRUE(MeshFactory::Build(id, full)) << id;
    const std::string middleId(QualitySettings::MeshAt(id, MeshDetail::Middle));
    const std::string simpleId(QualitySettings::MeshAt(id, MeshDetail::Simple));
    const std::string distantId(QualitySettings::MeshAt(id, MeshDetail::Distant));
    ASSERT_NE(simpleId, id);
    ASSERT_TRUE(MeshFactory::Build(simpleId, simple)) << simpleId;
    ASSERT_TRUE(MeshFactory::Build(distantId, distant)) << distantId;
    ASSERT_TRUE(MeshFactory::Build(middleId, middle)) << middleId;
    EXPECT_LT(simple.triangleCount(), full.triangleCount()) << id;
    EXPECT_LE(middle.triangleCount(), full.triangleCount()) << id;
    EXPECT_GE(middle.triangleCount(), simple.triangleCount()) << id;
    // The middle one is the cell's own shape: the same box round it.
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ((&middle.boundsMin.x)[k], (&full.boundsMin.x)[k]) << id;
      EXPECT_FLOAT_EQ((&middle.boundsMax.x)[k], (&full.boundsMax.x)[k]) << id;
    }
    EXPECT_LE(distant.triangleCount(), simple.triangleCount()) << id;
    // Same footprint and height, so the field reads the same.
    EXPECT_NEAR(simple.boundsMax.y, full.boundsMax.y, 0.1f) << id;
    EXPECT_LE(simple.boundsMax.x, 0.5f) << id;
  }
}

TEST(QualitySettings, ScaledSceneSize) {
  EXPECT_EQ(QualitySettings::ForLevel(0).ScaledSide(1280), 640);
  EXPECT_EQ(QualitySettings::ForLevel(1).ScaledSide(720), 432);
  EXPECT_EQ(QualitySettings::ForLevel(5).ScaledSide(1280), 1280);
  EXPECT_EQ(QualitySettings::ForLevel(0).ScaledSide(1), 1);  // never an empty scene
}

}  // namespace
}  // namespace furrow
#endif
