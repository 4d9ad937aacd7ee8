// The menu scenes as keys meet them: on each screen Enter (Submit) presses the panel's OK or the
// screen's way on, Esc (Back) its way back or out, and a full-screen panel takes both from what
// lies under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/save_keys.h"
#include "menus/menu_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_router.h"
#include "scenes/game_scenes.h"

using namespace furrow;
using furrow::testing::kFrame;
using furrow::testing::MenuWorld;

namespace {

class MenuKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes = &menu.world.AddSystem<SceneManager>(menu.world);
    RegisterGameScenes(*scenes);
  }
  void StartAt(const char* scene) {
    ASSERT_TRUE(scenes->StartAt(scene));
    menu.world.Tick(kFrame);
  }
  std::string Found(Shortcut s) {
    Button* b = ControlRouter(menu.world).Find(s);
    return b ? b->gameObject()->name : "";
  }
  void Click(const char* name) {
    Button* b = Button::Find(menu.world, name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->Click()) << name;
    menu.world.Tick(kFrame);
  }
  /// On this screen Enter presses `submit` and Esc presses `back` ("" for nothing).
  void Screen(const char* screen, const char* submit, const char* back) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(Found(Shortcut::Submit), submit);
    EXPECT_EQ(Found(Shortcut::Back), back);
  }

  MenuWorld menu;
  SceneManager* scenes = nullptr;
};

TEST_F(MenuKeysTest, TheMainMenuAndItsPanels) {
  StartAt("MainMenu");  // a first run: the privacy notice is up
  Screen("privacy notice", "PrivacyAccept", "");
  Click("PrivacyAccept");
  Screen("main menu", "PlayButtonPressed", "");
  Click("Settings");
  Screen("settings", "", "SettingsBack");
  Click("SettingsBack");
  Click("AboutUs");
  Screen("about", "", "AboutUsBack");
  Click("AboutUsBack");
  Screen("main menu again", "PlayButtonPressed", "");
}

TEST_F(MenuKeysTest, TheRatingRequestIsClosedByEscAndNotAnsweredByEnter) {
  menu.store.SetInt(keys::PrivacyPanel, 1);
  menu.store.SetInt(keys::RateUsPanel, 1);
  StartAt("MainMenu");
  Screen("rating request", "", "RateUsLater");
}

TEST_F(MenuKeysTest, TheGarageAndItsMessageBoxes) {
  StartAt("Garage");
  Screen("garage", "selectbtn", "BackToMain");
  menu.world.Find("WarningPanel", true)->SetActive(true);
  menu.world.Tick(kFrame);
  Screen("not enough xp", "InsufficeintCashOkButton", "");
}

TEST_F(MenuKeysTest, LevelSelectionGoesOnOnlyOnceALevelIsChosen) {
  StartAt("LevelSelection");
  Screen("nothing chosen", "", "BackToGarage");
  Click("Levels0");
  Screen("level chosen", "NextBtn", "BackToGarage");
}

TEST_F(MenuKeysTest, NothingUnderTheLoadingPanelAnswers) {
  for (const char* scene : {"MainMenu", "Garage", "LevelSelection"}) {
    SCOPED_TRACE(scene);
    menu.store.SetInt(keys::PrivacyPanel, 1);
    StartAt(scene);
    LoadingManager::instance->LoadScene("MainMenu");
    menu.world.Tick(kFrame);
    Screen("loading", "", "");
  }
}

TEST_F(MenuKeysTest, PlayWorksInTheMenusFirstFrame) {
  menu.store.SetInt(keys::PrivacyPanel, 1);
  ASSERT_TRUE(scenes->StartAt("MainMenu"));  // shown, nothing of it started yet
  Button* play = Button::Find(menu.world, "PlayButtonPressed");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->Click());
  ASSERT_NE(LoadingManager::instance.Get(), nullptr);
  EXPECT_EQ(LoadingManager::instance->SceneName, "LevelSelection");
  EXPECT_TRUE(LoadingManager::instance->LoadingPanel->activeSelf());
}

}  // namespace
