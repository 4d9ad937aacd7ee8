// The scene manager reports a failed load as one line to the diagnostics it was given, and to
// nothing else: a test reads the line the program would print.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"

namespace furrow {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SceneDiagnostics, AFailedLoadIsReportedAsOneLine) {
  struct Case {
    const char* what;
    // Runs once scene A is already up, so each case starts from a running scene that has to stay.
    std::function<void(SceneManager&, World&)> act;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"an unknown scene", [](SceneManager& s, World&) { s.LoadSceneAsync("Nowhere"); },
       "furrow: cannot load scene: no scene named \"Nowhere\" (known: A, B, Broken)"},
      {"a builder that throws", [](SceneManager& s, World&) { s.LoadSceneAsync("Broken"); },
       "furrow: building scene \"Broken\" failed: level file damaged; the current scene stays"},
      {"a load dropped by a restart",
       [](SceneManager& s, World& w) {
         s.LoadSceneAsync("B");
         // One tick builds the first of B's two steps, so the load is still under way when the
         // restart drops it. With a one-step B, this case would sit closer to the hand-over.
         w.Tick(kFrame);
         s.StartAt("A");
       },
       "furrow: load of \"B\" dropped: the run restarted at \"A\"; the current scene stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world, which keeps a pointer to it, so the record is destroyed after the
    // world.
    DiagnosticsRecord record;
    World world;
    world.SetDiagnostics(&record);
    SceneManager& scenes = world.AddSystem<SceneManager>(world);
    scenes.RegisterScene("A", [](World& w) { w.CreateObject("A1"); });
    scenes.RegisterScene("B", std::vector<SceneManager::Step>{[](World& w) { w.CreateObject("B1"); },
                                                              [](World& w) { w.CreateObject("B2"); }});
    scenes.RegisterScene("Broken", std::vector<SceneManager::Step>{
                                       [](World&) { throw std::runtime_error("level file damaged"); }});
    ASSERT_TRUE(scenes.StartAt("A"));
    c.act(scenes, world);
    // Spare ticks let the throwing builder run and would bring out a second, repeated report.
    for (int i = 0; i < 3; ++i) world.Tick(kFrame);
    // Fatal on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(record.lines.size(), 1u);
    EXPECT_EQ(record.lines[0], c.line);
  }
}

}  // namespace
}  // namespace furrow
