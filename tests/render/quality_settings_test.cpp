#if FURROW_TEST_RENDER
// The quality table: each level's shadows, multisampling, draw distance and resolution, clamping
// outside the six levels, and the scaled scene size.

#include <gtest/gtest.h>

#include "render/quality_settings.h"
#include "render/renderer.h"

namespace furrow {
namespace {

TEST(QualitySettings, EachLevelChangesRealSettings) {
  const struct {
    int level, shadow, samples;
    float distance, scale;
  } cases[] = {
      {0, 0, 0, 120, 0.6f},    {1, 0, 0, 160, 0.75f},   {2, 1024, 2, 220, 1},
      {3, 1024, 2, 300, 1},    {4, 2048, 4, 400, 1},    {5, 2048, 4, 500, 1},
      {-3, 0, 0, 120, 0.6f},   {9, 2048, 4, 500, 1},  // clamped to the ends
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

TEST(QualitySettings, ScaledSceneSize) {
  EXPECT_EQ(QualitySettings::ForLevel(0).ScaledSide(1280), 768);
  EXPECT_EQ(QualitySettings::ForLevel(1).ScaledSide(720), 540);
  EXPECT_EQ(QualitySettings::ForLevel(5).ScaledSide(1280), 1280);
  EXPECT_EQ(QualitySettings::ForLevel(0).ScaledSide(1), 1);  // never an empty scene
}

}  // namespace
}  // namespace furrow
#endif
