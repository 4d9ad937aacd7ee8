#if FURROW_TEST_RENDER
// Losing the window's focus pauses a running level through its pause button, and only when a
// pause is what the player would want: not outside a level, not twice, not over a panel that
// holds play up itself.

#include <gtest/gtest.h>

#include <string>

#include "app/focus_pause.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace furrow {
namespace {

// The smallest level screen: a pause button that shows the pause panel, and one freezing panel.
struct FocusPauseTest : ::testing::Test {
  World world;
  GameObject* pausePanel = nullptr;
  GameObject* petrolPanel = nullptr;
  Button* pause = nullptr;
  int clicks = 0;

  void SetUp() override {
    Time::timeScale = 1.0f;
    pausePanel = world.CreateObject("PausePanel");
    pausePanel->SetActive(false);
    petrolPanel = world.CreateObject("PetrolfullingPanel");
    petrolPanel->SetActive(false);
    pause = world.CreateObject("Pause")->AddComponent<Button>();
    pause->AddOnClick("Pause", [this] {
      ++clicks;
      Time::timeScale = 0.0f;
      pausePanel->SetActive(true);
    });
  }
  void TearDown() override { Time::timeScale = 1.0f; }
};

TEST_F(FocusPauseTest, DecisionTable) {
  struct Case {
    const char* what;
    FocusPause::State state;
    bool pauses;
  };
  const Case cases[] = {
      {"a level in play", {true, false, false, true}, true},
      {"outside a level", {false, false, false, true}, false},
      {"already paused", {true, true, false, true}, false},
      {"another panel holds play", {true, false, true, true}, false},
      {"no pause button", {true, false, false, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FocusPause::ShouldPause(c.state), c.pauses) << c.what;
}

TEST_F(FocusPauseTest, ClicksThePauseButtonOnceInALevel) {
  EXPECT_TRUE(FocusPause::OnFocusLost(world, "Gameplay"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pausePanel->activeSelf());
  // Focus lost again while paused: nothing more.
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "Gameplay"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusPauseTest, LeavesMenusAndFreezingPanelsAlone) {
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "MainMenu"));
  petrolPanel->SetActive(true);
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "Gameplay"));
  petrolPanel->SetActive(false);
  Time::timeScale = 0.0f;  // something else stopped the clock
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "Gameplay"));
  Time::timeScale = 1.0f;
  pause->interactable = false;
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "Gameplay"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(FocusPauseTest, AHiddenPauseButtonIsNotClicked) {
  pause->gameObject()->SetActive(false);
  EXPECT_FALSE(FocusPause::Read(world, "Gameplay").pauseButtonReady);
  EXPECT_FALSE(FocusPause::OnFocusLost(world, "Gameplay"));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace furrow
#endif
