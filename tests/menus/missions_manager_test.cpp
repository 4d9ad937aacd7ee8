/*
 * Checks the level-selection screen: which level buttons a saved index opens, how a selection is
 * highlighted and stored, and which scenes the navigation buttons request. A LevelSelection builds
 * eight wired buttons and starts the manager, which then reads the saved keys and tints the
 * buttons. Tests therefore fill the store before building the screen, and add the loader and
 * advertising manager first when scene changes matter. Selections write straight to the same store
 * that later checks read.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "vocabulary/save_keys.h"
#include "menu_fixture.h"
#include "menus/button_script.h"
#include "menus/missions_manager.h"
#include "platform/ui/image.h"

namespace furrow {
namespace {

using testing::kFrame;
using testing::MenuWorld;

// The three tints differ from one another, so a colour check tells exactly which state was applied
// last.
constexpr Color kLocked{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color kUnlocked{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Color kSelected{1.0f, 0.8f, 0.0f, 1.0f};
constexpr int kButtons = 8;

// The level-selection screen with eight level buttons, each label outlined as the scene sets it.
class LevelSelection {
 public:
  explicit LevelSelection(MenuWorld& w) {
    // Kept inactive until the colours and the level list are complete, because the manager applies
    // the lock state when it starts.
    GameObject* holder = w.Object("MissionsManager", false);
    m = holder->AddComponent<MissionsManager>();
    m->LockedColor = kLocked;
    m->UnlockedColor = kUnlocked;
    m->SelectedColor = kSelected;
    m->NextBtn = w.Object("NextBtn", false);
    for (int i = 0; i < kButtons; ++i) {
      GameObject* level = w.Object(("Levels" + std::to_string(i)).c_str());
      auto* script = level->AddComponent<ButtonScript>();
      script->Btn = level->AddComponent<Button>();
      script->img = level->AddComponent<Image>();
      GameObject* label = w.world.CreateObject("Label", level);
      script->txt = label->AddComponent<Text>(std::to_string(i + 1));
      // Outlines begin switched on, since a selection is recognised by its label losing the
      // outline.
      script->txt->outline = true;
      m->Levels.push_back(level);
    }
    holder->SetActive(true);
    w.world.Tick(kFrame);
  }
  // Neither the index nor the component lookup is checked, so i must lie between 0 and kButtons -
  // 1.
  ButtonScript& Level(int i) const { return *m->Levels[static_cast<size_t>(i)]->GetComponent<ButtonScript>(); }
  int OpenCount() const {
    int open = 0;
    for (int i = 0; i < kButtons; ++i) open += Level(i).Btn->interactable ? 1 : 0;
    return open;
  }

  MissionsManager* m = nullptr;
};

// When saved is false the key is left out and unlocked is ignored. The field open counts clickable
// buttons, and capped is the index the manager should hold after start-up.
struct LockCase {
  bool saved;
  int unlocked;
  int open;
  int capped;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << (c.saved ? std::to_string(c.unlocked) : std::string("absent")); }

class LockStateTest : public ::testing::TestWithParam<LockCase> {
 protected:
  MenuWorld w;
};

TEST_P(LockStateTest, ButtonsUpToTheSavedIndexAreOpen) {
  const LockCase& c = GetParam();
  if (c.saved) w.store.SetInt(keys::TOTALUNLOCKEDLEVELS, c.unlocked);
  LevelSelection screen(w);
  EXPECT_EQ(screen.m->TotalUnlockedLevels, c.capped);
  EXPECT_EQ(screen.OpenCount(), c.open);
  // The open buttons must form an unbroken run from index 0, which a bare count would not prove.
  for (int i = 0; i < kButtons; ++i) {
    SCOPED_TRACE(i);
    const bool open = i < c.open;
    EXPECT_EQ(screen.Level(i).Btn->interactable, open);
    EXPECT_EQ(screen.Level(i).img->color, open ? kUnlocked : kLocked);
    EXPECT_EQ(screen.Level(i).txt->color, open ? kUnlocked : kLocked);
  }
}

// The saved value is an index, so 3 opens indexes 0 to 3, which makes four buttons. The upper
// limit is the number of buttons and not the last index: 8 and 13 both end as 8, and 7 already
// opens all eight.
INSTANTIATE_TEST_SUITE_P(Saved, LockStateTest,
                         ::testing::Values(LockCase{false, 0, 1, 0}, LockCase{true, 3, 4, 3},
                                           LockCase{true, kButtons - 1, kButtons, kButtons - 1},
                                           LockCase{true, kButtons, kButtons, kButtons},
                                           LockCase{true, kButtons + 5, kButtons, kButtons},
                                           // A negative saved index leaves the first level open.
                                           LockCase{true, -1, 1, 0}, LockCase{true, INT32_MIN, 1, 0}));

TEST(LevelSelectionTest, SelectionMovesTheHighlightAndWritesAtOnce) {
  MenuWorld w;
  // Indexes 0 to 3 are open and 5 is locked, so the test sees selected, unlocked and locked labels
  // side by side.
  w.store.SetInt(keys::TOTALUNLOCKEDLEVELS, 3);
  LevelSelection screen(w);
  screen.m->SelectLevel(2);
  EXPECT_EQ(w.store.GetInt(keys::SELECTEDLEVEL), 2) << "written before Next is pressed";
  EXPECT_TRUE(screen.m->NextBtn->activeSelf());
  EXPECT_EQ(screen.Level(2).txt->color, kSelected);
  EXPECT_FALSE(screen.Level(2).txt->outline);

  // A second choice must also undo the first: level 2 gets its unlocked colour and its outline
  // back.
  screen.m->SelectLevel(0);
  EXPECT_EQ(w.store.GetInt(keys::SELECTEDLEVEL), 0);
  EXPECT_EQ(screen.Level(0).txt->color, kSelected);
  EXPECT_FALSE(screen.Level(0).txt->outline);
  EXPECT_EQ(screen.Level(2).txt->color, kUnlocked);
  EXPECT_TRUE(screen.Level(2).txt->outline);
  EXPECT_EQ(screen.Level(5).txt->color, kLocked);
  EXPECT_TRUE(screen.Level(5).txt->outline);
  EXPECT_EQ(screen.Level(0).img->color, kUnlocked) << "backgrounds keep their lock tint";
  EXPECT_EQ(screen.Level(5).img->color, kLocked);
}

TEST(LevelSelectionTest, LockedButtonCannotBeClicked) {
  MenuWorld w;
  // With an empty store only index 0 is open, which makes index 1 the first locked button.
  LevelSelection screen(w);
  bool chosen = false;
  screen.Level(1).Btn->AddOnClick("SelectLevel", [&] { chosen = true; });
  // Click reports the refusal by returning false, and the flag shows that the listener did not run
  // either.
  EXPECT_FALSE(screen.Level(1).Btn->Click());
  EXPECT_FALSE(chosen);
}

TEST(LevelSelectionTest, NextAndBackAskForAnInterstitialThenLoad) {
  MenuWorld w;
  w.AddLoader();
  AdsManager* ads = w.AddAds();
  // Saved before the screen is built, so that level 2 is open when it is selected.
  w.store.SetInt(keys::TOTALUNLOCKEDLEVELS, 3);
  LevelSelection screen(w);
  screen.m->SelectLevel(2);
  screen.m->BackToGarage();
  EXPECT_EQ(w.RequestedScene(), "MainMenu") << "back leads to the main menu, not the garage";
  EXPECT_NE(ads->interstitial, nullptr);
  EXPECT_EQ(w.store.GetInt(keys::SELECTEDLEVEL), 2) << "leaving keeps the choice";
  screen.m->Next();
  EXPECT_EQ(w.RequestedScene(), "Gameplay");
}

TEST(LevelSelectionTest, WatchVideoAndGoToGameplayDoNothing) {
  MenuWorld w;
  // A loader is present so that the empty scene name at the end means that no scene was requested.
  // Without one, RequestedScene would return the same empty string.
  w.AddLoader();
  AdsManager* ads = w.AddAds();
  w.store.SetInt(keys::Earning, 300);
  LevelSelection screen(w);
  screen.m->WatchVideo();
  screen.m->GoToGameplay();
  // Gives an ad or reward that had been started by mistake the chance to finish before the checks.
  w.Settle();
  EXPECT_EQ(w.store.GetInt(keys::Earning), 300);
  EXPECT_EQ(ads->interstitial, nullptr);
  EXPECT_EQ(ads->rewardedAd, nullptr);
  EXPECT_EQ(w.video->showCount(), 0);
  EXPECT_EQ(w.RequestedScene(), "");
}

TEST(LevelSelectionTest, SavedMuteIsAppliedAtStart) {
  for (int sound : {0, 1, 4}) {
    MenuWorld w;
    w.store.SetInt(keys::GameSound, sound);
    // Starts from the opposite of the expected state, so start-up has to act in both directions: 0
    // must lift the pause, while 1 and 4 must both set it.
    AudioListener::SetPause(w.world, sound == 0);
    LevelSelection screen(w);
    EXPECT_EQ(AudioListener::paused(w.world), sound != 0) << sound;
  }
}

}  // namespace
}  // namespace furrow
