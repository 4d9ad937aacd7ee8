/*
 * Checks which content LevelsManager creates on its first tick from the stored SELECTEDLEVEL, and
 * which number it saves back. The choice is made in that tick, so each test stores its number and
 * sets the manager's fields beforehand, then reads the content's name.
 */
#include "menus/levels_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "level_fixture.h"

namespace furrow::testing {
namespace {

// Gives each level its index as a name, so the content created tells which entry was picked.
std::vector<LevelSpec> NamedLevels(int n) {
  std::vector<LevelSpec> levels(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) levels[static_cast<size_t>(i)].name = "Level" + std::to_string(i);
  return levels;
}

TEST_F(LevelTest, TheTestSwitchForcesItsLevel) {
  store.SetInt(keys::SELECTEDLEVEL, 2);
  BuildScene(NamedLevels(8));
  // Set after the scene is built but before the tick that chooses. The stored 2 and the forced 5
  // differ, so the result shows which one won.
  levelsManager->Testing = true;
  levelsManager->TestLevel = 5;
  world.Tick(kStep);
  EXPECT_EQ(LevelsManager::instance.Get(), levelsManager);
  EXPECT_EQ(store.GetInt(keys::SELECTEDLEVEL), 5);
  ASSERT_TRUE(LevelScript::instance);
  GameObject* content = LevelScript::instance->gameObject();
  EXPECT_EQ(content->name, "Level5");
  EXPECT_EQ(content->transform.position(), Vec3{});
  EXPECT_EQ(content->transform.rotation().EulerAngles(), Vec3{});
}

TEST_F(LevelTest, ASelectedLevelOutsideTheListPlaysTheFirstAndSaysSo) {
  struct Case {
    int stored;
    const char* plays;
    int complaints;
  };
  // With three levels the valid numbers are 0 to 2, so -1 and 3 test both edges just outside.
  const Case cases[] = {{0, "Level0", 0}, {2, "Level2", 0}, {-1, "Level0", 1}, {3, "Level0", 1}, {99, "Level0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new world for each case, because the level is chosen once, on the first tick.
    World w;
    w.SetStore(&store);
    w.SetDiagnostics(&diagnostics);
    w.AddSystem<PhysicsWorld>();
    store.SetInt(keys::SELECTEDLEVEL, c.stored);
    auto* manager = w.CreateObject("LevelsManager")->AddComponent<LevelsManager>();
    for (const LevelSpec& spec : NamedLevels(3)) manager->Levels.push_back(LevelTemplate(spec));
    // Leaves only the lines logged by the tick itself to be counted.
    logLines.clear();
    w.Tick(kStep);
    ASSERT_TRUE(LevelScript::instance);
    EXPECT_EQ(LevelScript::instance->gameObject()->name, c.plays);
    EXPECT_EQ(static_cast<int>(logLines.size()), c.complaints);
    if (c.complaints) {
      EXPECT_NE(logLines.front().find("SELECTEDLEVEL " + std::to_string(c.stored)), std::string::npos);
    }
    // The level played is the one saved, so its reward and unlock go to a level that exists.
    EXPECT_EQ(store.GetInt(keys::SELECTEDLEVEL), c.complaints ? 0 : c.stored);
  }
}

}  // namespace
}  // namespace furrow::testing
