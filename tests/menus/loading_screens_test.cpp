// The two loaders and the dots: the splash at launch, the loading manager for every later scene
// change, and the dot row on the loading panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/save_keys.h"
#include "menus/loading_image.h"
#include "menus/loading_manager.h"
#include "menus/splash.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSlices = 5;

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetStore(&store);
    world.SetAppServices(&app);
    world.SetDiagnostics(&diagnostics);
    // A target scene built in five slices, so the bar passes 0.2, 0.4 ... 1.
    std::vector<SceneManager::Step> steps(kSlices, [](World& w) { w.CreateObject("Piece"); });
    for (const char* name : {"MainMenu", "Gameplay", "Garage"}) scenes.RegisterScene(name, steps);
  }
  void TearDown() override {
    world.SetAppServices(nullptr);
    world.SetStore(nullptr);
  }

  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.Tick(kDt);
  }
  /// A slider on an object of its own, hidden like the scenes keep it. It survives the load, so
  /// a test can still read the last value the bar showed before its scene was replaced.
  Slider* HiddenBar() {
    GameObject* o = world.CreateObject("sliderBar");
    o->SetActive(false);
    o->DontDestroyOnLoad();
    return o->AddComponent<Slider>();
  }

  /// Ticks until `scene` has taken over and returns what `bar` read at the end of each frame
  /// before (what those frames drew), from the frame its object first showed.
  std::vector<float> DrawnUntil(const std::string& scene, const Slider& bar) {
    std::vector<float> drawn;
    for (int i = 0; i < 600; ++i) {
      world.Tick(kDt);
      if (scenes.activeSceneName() == scene) return drawn;
      if (bar.gameObject()->activeSelf()) drawn.push_back(bar.value());
    }
    ADD_FAILURE() << scene << " never took over";
    return drawn;
  }

  MemoryStore store;
  LocalAppServices app{false};
  DiagnosticsRecord diagnostics;
  World world;
  SceneManager& scenes = world.AddSystem<SceneManager>(world);
  std::vector<std::string>& logLines = diagnostics.lines;
};

// ---- splash --------------------------------------------------------------------------------------

class SplashTest : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    // The previous run muted the sound and entered a level.
    store.SetInt(keys::GameSound, 1);
    store.SetInt(keys::RateUsPanel, 1);
    world.BeginBuild();
    splash = world.CreateObject("Splash")->AddComponent<Splash>();
    splash->LoadingSceneName = "MainMenu";
    GameObject* text = world.CreateObject("loadingText");
    text->DontDestroyOnLoad();
    splash->loadingText = text->AddComponent<Text>();
    splash->sliderBar = HiddenBar();
    world.EndBuild();
  }
  Splash* splash = nullptr;
};

TEST_F(SplashTest, LaunchClearsTheRatingRequestAndTurnsTheSoundOn) {
  world.Tick(kDt);
  EXPECT_EQ(store.GetInt(keys::GameSound), 0);
  EXPECT_EQ(store.GetInt(keys::RateUsPanel), 0);
  EXPECT_EQ(app.sleepTimeout(), AppServices::kNeverSleep);
}

TEST_F(SplashTest, TwoSecondsOfSplashThenTheBarAndPercentageFill) {
  Run(1.9);
  EXPECT_FALSE(splash->loading);
  EXPECT_FALSE(splash->sliderBar->gameObject()->activeSelf());
  EXPECT_EQ(splash->loadingText->text, "");

  std::vector<std::string> texts;
  std::vector<float> values;
  Text* text = splash->loadingText.Get();
  Slider* bar = splash->sliderBar.Get();
  for (int i = 0; i < 120 && scenes.activeSceneName() != "MainMenu"; ++i) {
    world.Tick(kDt);
    if (!bar->gameObject()->activeSelf()) continue;
    if (texts.empty() || texts.back() != text->text) {
      texts.push_back(text->text);
      values.push_back(bar->value());
    }
  }
  EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
  EXPECT_EQ(scenes.loadCount(), 1) << "the load starts exactly once";
  EXPECT_EQ(texts, (std::vector<std::string>{"0%", "20%", "40%", "60%", "80%", "100%"}));
  ASSERT_EQ(values.size(), 6u);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], 0.2f * static_cast<float>(i), 1e-5f);
}

// The scene is built by 0.9, which reads as full: that frame draws the full bar and 100%, and
// the menu shows only in the frame after.
TEST_F(SplashTest, TheFullBarAndOneHundredPercentAreDrawnBeforeTheMenuShows) {
  Run(2.0);
  const Text* text = splash->loadingText.Get();  // survives the load; the splash does not
  const std::vector<float> drawn = DrawnUntil("MainMenu", *splash->sliderBar);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn.back(), 1.0f);
  EXPECT_LT(drawn[drawn.size() - 2], 1.0f) << "the full bar holds for one frame, no longer";
  EXPECT_EQ(text->text, "100%");
}

// ---- loading manager -----------------------------------------------------------------------------

class LoadingManagerTest : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    world.BeginBuild();
    loader = world.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
    panel = world.CreateObject("LoadingPanel");
    panel->SetActive(false);
    loader->LoadingPanel = panel;
    loader->sliderBar = HiddenBar();
    world.EndBuild();
    world.Tick(kDt);
  }
  GameObject* bar() { return loader->sliderBar->gameObject(); }

  LoadingManager* loader = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(LoadingManagerTest, RegistersWhenItStarts) { EXPECT_EQ(LoadingManager::instance.Get(), loader); }

TEST_F(LoadingManagerTest, RestartFromAPausedLevelHoldsThePanelFiveSecondsThenLoads) {
  world.time().timeScale = 0.0f;
  loader->LoadScene("Gameplay");
  EXPECT_EQ(loader->SceneName, "Gameplay");
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(bar()->activeSelf());

  Run(4.9);
  EXPECT_FALSE(loader->loadScene);
  EXPECT_FALSE(bar()->activeSelf());
  EXPECT_FALSE(scenes.loading());

  std::vector<float> values;
  Slider* slider = loader->sliderBar.Get();
  for (int i = 0; i < 60 && scenes.activeSceneName() != "Gameplay"; ++i) {
    world.Tick(kDt);
    if (!slider->gameObject()->activeSelf()) continue;
    if (values.empty() || values.back() != slider->value()) values.push_back(slider->value());
  }
  EXPECT_EQ(scenes.activeSceneName(), "Gameplay");
  EXPECT_EQ(scenes.loadCount(), 1);
  ASSERT_EQ(values.size(), static_cast<size_t>(kSlices + 1));
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], 0.2f * static_cast<float>(i), 1e-5f);
}

TEST_F(LoadingManagerTest, TheFullBarIsDrawnBeforeTheNewSceneShows) {
  loader->LoadScene("Garage");
  Run(5.0);
  const std::vector<float> drawn = DrawnUntil("Garage", *loader->sliderBar);
  ASSERT_GE(drawn.size(), static_cast<size_t>(kSlices));
  EXPECT_EQ(drawn.back(), 1.0f);
  EXPECT_LT(drawn[drawn.size() - 2], 1.0f) << "the full bar holds for one frame, no longer";
  EXPECT_EQ(scenes.loadCount(), 1);
}

TEST_F(LoadingManagerTest, TheSoundSettingIsReappliedForTheLoad) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    store.SetInt(keys::GameSound, sound);
    AudioListener::SetPause(world, !sound);
    loader->LoadScene("MainMenu");
    Run(1.0);
    EXPECT_EQ(AudioListener::paused(world), sound != 0);
  }
}

TEST_F(LoadingManagerTest, ASecondRequestDuringTheWaitLoadsOnceWithTheLastName) {
  loader->LoadScene("MainMenu");
  Run(2.0);
  loader->LoadScene("Garage");
  EXPECT_EQ(loader->SceneName, "Garage");
  Run(2.9);
  EXPECT_FALSE(loader->loadScene);
  Run(0.4);  // the first wait is over: the load runs with the last name, not 5 s after it
  loader = nullptr;  // gone with its scene
  EXPECT_EQ(scenes.activeSceneName(), "Garage");
  Run(3.0);
  EXPECT_EQ(scenes.loadCount(), 1);
}

TEST_F(LoadingManagerTest, AnUnknownSceneIsReportedAndThePanelTakenDown) {
  loader->LoadScene("Nowhere");
  Run(5.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(bar()->activeSelf());
  EXPECT_EQ(scenes.loadCount(), 0);
  // The scene manager and the loader each say it once, to the world's one log.
  ASSERT_EQ(logLines.size(), 2u);
  for (const std::string& line : logLines) EXPECT_NE(line.find("\"Nowhere\""), std::string::npos) << line;
  EXPECT_NE(logLines[1].find("LoadingManager"), std::string::npos) << logLines[1];
  // Nothing is lost: a good request afterwards still loads.
  loader->LoadScene("MainMenu");
  Run(6.0);
  EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
}

// ---- loading dots --------------------------------------------------------------------------------

class LoadingImageTest : public LoadingTest {
 protected:
  std::string Pattern() const {
    std::string s;
    for (const Ref<GameObject>& d : image->Dots) s += d->activeSelf() ? '1' : '0';
    return s;
  }
  LoadingImage* image = nullptr;
};

TEST_F(LoadingImageTest, ThreeDotsBuildUpEveryHalfSecondThenStartOver) {
  world.BeginBuild();
  image = world.CreateObject("LoadingImage")->AddComponent<LoadingImage>();
  for (int i = 0; i < 3; ++i) image->Dots.push_back(world.CreateObject("Dots" + std::to_string(i), image->gameObject()));
  world.EndBuild();
  world.Tick(kDt);
  EXPECT_EQ(Pattern(), "100");
  // Sampled halfway through each half second.
  const char* expected[] = {"100", "110", "111", "100", "110", "111", "100"};
  double t = 0.25;
  Run(0.25);
  for (const char* e : expected) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Pattern(), e);
    Run(0.5);
    t += 0.5;
  }
}

TEST_F(LoadingImageTest, NoDotsEndsTheRoutineAtOnce) {
  image = world.CreateObject("LoadingImage")->AddComponent<LoadingImage>();
  world.Tick(kDt);
  EXPECT_EQ(world.routineCount(), 0u);
}

}  // namespace
}  // namespace furrow
