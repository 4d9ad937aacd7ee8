#pragma once
// A world with a save store, a gameplay manager holding the farmer and the vehicle, and a level
// script holding the two points the arrows aim at.

#include <gtest/gtest.h>

#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"

namespace furrow::testing {

inline constexpr float kStep = 1.0f / 60.0f;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }

  /// A gameplay manager (no tractor templates) with a farmer and a vehicle object.
  GameplayManager* MakeManager() {
    world.BeginBuild();
    auto* gm = world.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    gm->PlayerFarmer = world.CreateObject("PlayerFarmer");
    world.EndBuild();
    return gm;
  }

  /// A level script with its hitching point and getting-in point at the given places.
  LevelScript* MakeLevelScript(const Vec3& connector, const Vec3& tractorTrigger) {
    world.BeginBuild();
    GameObject* root = world.CreateObject("Level");
    auto* script = root->AddComponent<LevelScript>();
    script->ConnectorTrigger = world.CreateObject("ConnectorTrigger", root);
    script->ConnectorTrigger->transform.SetPosition(connector);
    script->TractorTrigger = world.CreateObject("TractorTrigger", root);
    script->TractorTrigger->transform.SetPosition(tractorTrigger);
    world.EndBuild();
    return script;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(kStep);
  }

  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
};

/// Two directions agree to within a small angle.
inline void ExpectDirection(const Vec3& actual, const Vec3& expected) {
  const Vec3 a = actual.Normalized(), e = expected.Normalized();
  EXPECT_NEAR(a.x, e.x, 1e-3f);
  EXPECT_NEAR(a.y, e.y, 1e-3f);
  EXPECT_NEAR(a.z, e.z, 1e-3f);
}

}  // namespace furrow::testing
