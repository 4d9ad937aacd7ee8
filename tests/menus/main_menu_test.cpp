/*
 * Drives the main menu through a small in-memory world and checks what it does to the store, its
 * panels and the recording app services. Tests that depend on saved keys write them first and then
 * build a MainMenuScene, since the menu acts on those keys during the frame its constructor ticks.
 * After that they call the menu's button methods directly and read the results back. The balance
 * is the exception: the menu reads it again as frames pass, so tests change it later and tick once
 * more. One test runs several worlds over a shared store to imitate separate runs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "vocabulary/save_keys.h"
#include "menu_fixture.h"
#include "menus/cross_promo.h"
#include "menus/dont_destroy.h"
#include "menus/main_menu_ui.h"
#include "platform/services/cross_promo_view.h"
#include "platform/services/game_settings.h"

namespace furrow {
namespace {

using testing::kFrame;
using testing::MenuWorld;

// One main-menu scene on top of a store that may hold earlier runs.
class MainMenuScene {
 public:
  explicit MainMenuScene(MenuWorld& w) {
    // The holder is created inactive so that the component's start-up work cannot run before the
    // fields below are set. Activating it earlier would start the menu with null references.
    GameObject* holder = w.Object("MainMenuUI", false);
    ui = holder->AddComponent<MainMenuUI>();
    ui->CashText = w.Object("CashText")->AddComponent<Text>();
    ui->MainBG = w.Object("MainBG");
    // Panels the menu may open begin hidden, so finding one shown later proves that the menu
    // opened it.
    ui->AboutUsBG = w.Object("AboutUsBG", false);
    ui->SettingsBG = w.Object("SettingsBG", false);
    ui->RateusBG = w.Object("RateusBG", false);
    ui->PrivacyPanel = w.Object("PrivacyPanel", false);
    ui->SoundOnButton = w.Object("SoundOnButton");
    ui->SoundOffButton = w.Object("SoundOffButton", false);
    holder->SetActive(true);
    // This single frame lets the menu start and write its first cash text, so a test can check
    // both right after construction.
    w.world.Tick(kFrame);
  }
  bool Shown(const Ref<GameObject>& o) const { return o->activeSelf(); }

  // Points to a component inside the MenuWorld given to the constructor and is never deleted here,
  // so the scene must not be used after that world is gone.
  MainMenuUI* ui = nullptr;
};

class MainMenuTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test starts with an empty
  // store.
  MenuWorld w;
};

TEST_F(MainMenuTest, FreshInstallationGrantsOneHundredAndAsksForPrivacyOnly) {
  // With no keys saved, the grant is still pending and no rating has been requested, so the
  // privacy panel opens over the main background.
  MainMenuScene menu(w);
  EXPECT_EQ(w.store.GetInt(keys::Earning), 100);
  EXPECT_EQ(w.store.GetInt(keys::AddCash), 1);
  EXPECT_EQ(menu.ui->CashText->text, "100 xp");
  EXPECT_TRUE(menu.Shown(menu.ui->PrivacyPanel));
  EXPECT_TRUE(menu.Shown(menu.ui->MainBG));
  EXPECT_FALSE(menu.Shown(menu.ui->RateusBG));
}

// The saved grant flag and balance before the menu starts, and the balance wanted afterwards.
struct GrantCase {
  int addCash;
  int balance;
  int expected;
};

// GoogleTest finds this by argument-dependent lookup to name the case in its output, so it must
// stay in the namespace of its type.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.addCash << " AddCash, balance " << c.balance; }

class FirstRunGrantTest : public ::testing::TestWithParam<GrantCase> {
 protected:
  MenuWorld w;
};

// The grant is a plain write guarded by "AddCash": it never adds and never repeats.
TEST_P(FirstRunGrantTest, OnlyAPendingGrantWritesTheBalance) {
  // Both keys must be in the store before the scene is built, because the grant is decided during
  // the scene's first frame.
  w.store.SetInt(keys::AddCash, GetParam().addCash);
  w.store.SetInt(keys::Earning, GetParam().balance);
  MainMenuScene menu(w);
  EXPECT_EQ(w.store.GetInt(keys::Earning), GetParam().expected);
  EXPECT_EQ(w.store.GetInt(keys::AddCash), 1);
}

// With the flag at 0, a balance of 750 becomes 100 and not 850, which shows a replacement. With
// the flag at 1, a balance of 0 stays 0, so an empty balance alone brings no new grant.
INSTANTIATE_TEST_SUITE_P(Runs, FirstRunGrantTest,
                         ::testing::Values(GrantCase{1, 0, 0}, GrantCase{1, 750, 750}, GrantCase{0, 750, 100},
                                           GrantCase{0, 0, 100}));

TEST_F(MainMenuTest, BalanceTextFollowsTheStoreEveryFrame) {
  MainMenuScene menu(w);
  // The store is written behind the menu's back, and one frame is enough for the text to follow.
  // The value -5 shows that a negative balance is printed as it is, without clamping.
  w.store.SetInt(keys::Earning, 600);
  w.world.Tick(kFrame);
  EXPECT_EQ(menu.ui->CashText->text, "600 xp");
  w.store.SetInt(keys::Earning, -5);
  w.world.Tick(kFrame);
  EXPECT_EQ(menu.ui->CashText->text, "-5 xp");
}

// Three saved keys and the two prompts they should produce. The main background needs no field, as
// it is expected to be the opposite of ratingShown.
struct PromptCase {
  int privacy, rateUsPanel, rateUsDone;
  bool privacyShown, ratingShown;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << "privacy " << c.privacy << ", RateUsPanel " << c.rateUsPanel << ", RateUsDone " << c.rateUsDone; }

class PromptTest : public ::testing::TestWithParam<PromptCase> {
 protected:
  MenuWorld w;
};

TEST_P(PromptTest, SavedKeysDecideWhatTheMenuOpensWith) {
  const PromptCase& c = GetParam();
  w.store.SetInt(keys::AddCash, 1);
  w.store.SetInt(keys::PrivacyPanel, c.privacy);
  w.store.SetInt(keys::RateUsPanel, c.rateUsPanel);
  w.store.SetInt(keys::RateUsDone, c.rateUsDone);
  MainMenuScene menu(w);
  EXPECT_EQ(menu.Shown(menu.ui->PrivacyPanel), c.privacyShown);
  EXPECT_EQ(menu.Shown(menu.ui->RateusBG), c.ratingShown);
  EXPECT_EQ(menu.Shown(menu.ui->MainBG), !c.ratingShown);
}

// The two prompts are independent: 0, 1, 0 shows both. A RateUsPanel of 3 asks just as 1 does, and
// RateUsDone at 1 silences the request even while RateUsPanel is still 1.
INSTANTIATE_TEST_SUITE_P(Keys, PromptTest,
                         ::testing::Values(PromptCase{0, 0, 0, true, false}, PromptCase{1, 0, 0, false, false},
                                           PromptCase{1, 1, 0, false, true}, PromptCase{1, 3, 0, false, true},
                                           PromptCase{0, 1, 0, true, true}, PromptCase{1, 1, 1, false, false}));

// Across runs: the splash clears "RateUsPanel", a level sets it, the menu asks until rated.
TEST(MainMenuRunsTest, RatingComesBackAfterLaterUntilRatedAndPrivacyUntilAccepted) {
  // Declared outside the visits because each visit destroys its world. Only what the menu saved
  // here carries over to the next one.
  MemoryStore store;
  auto visit = [&store](auto&& act) {
    MenuWorld w;
    // Replaces the fixture's own store, and must happen before the menu is built or the menu would
    // start from an empty one. The checks below therefore read the outer store and not w.store.
    w.world.SetStore(&store);
    MainMenuScene menu(w);
    act(w, menu);
  };
  store.SetInt(keys::RateUsPanel, 0);  // a launch
  visit([](MenuWorld&, MainMenuScene& m) {
    EXPECT_FALSE(m.Shown(m.ui->RateusBG));
    EXPECT_TRUE(m.Shown(m.ui->PrivacyPanel));
  });
  store.SetInt(keys::RateUsPanel, 1);  // a level was entered
  visit([&](MenuWorld&, MainMenuScene& m) {
    // A failed ASSERT returns from this lambda only, so the later visits still run.
    ASSERT_TRUE(m.Shown(m.ui->RateusBG));
    // Accepting is saved, which is why the next visit expects no privacy panel, while choosing
    // later only swaps the panels for this visit.
    m.ui->PrivacyAccept();
    m.ui->RateUsLater();
    EXPECT_TRUE(m.Shown(m.ui->MainBG));
    EXPECT_FALSE(m.Shown(m.ui->RateusBG));
    EXPECT_EQ(store.GetInt(keys::RateUsPanel), 1) << "later leaves the request pending";
  });
  visit([&](MenuWorld& w, MainMenuScene& m) {
    ASSERT_TRUE(m.Shown(m.ui->RateusBG)) << "asked again on the next return";
    EXPECT_FALSE(m.Shown(m.ui->PrivacyPanel));
    m.ui->RateNow();
    EXPECT_EQ(store.GetInt(keys::RateUsDone), 1);
    // Asserted and not just expected, since the next check indexes the first entry. The identifier
    // at the end of the link is the one the fixture gives its app services.
    ASSERT_EQ(w.app.requestedUrls().size(), 1u);
    EXPECT_EQ(w.app.requestedUrls()[0],
              GameSettings::Load(FURROW_DATA_DIR "/settings.json").storeListingPrefix + "org.furrow.test");
    EXPECT_TRUE(m.Shown(m.ui->MainBG));
  });
  visit([](MenuWorld&, MainMenuScene& m) { EXPECT_FALSE(m.Shown(m.ui->RateusBG)) << "never again after rating"; });
}

TEST_F(MainMenuTest, PanelsSwapAsTheButtonsSay) {
  MainMenuScene menu(w);
  // Going forward hides the main background and going back restores it. The methods are called
  // directly, so the wiring of real buttons to them is not covered here.
  MainMenuUI& ui = *menu.ui;
  ui.AboutUs();
  EXPECT_FALSE(menu.Shown(ui.MainBG));
  EXPECT_TRUE(menu.Shown(ui.AboutUsBG));
  ui.AboutUsBack();
  EXPECT_TRUE(menu.Shown(ui.MainBG));
  EXPECT_FALSE(menu.Shown(ui.AboutUsBG));
  ui.Settings();
  EXPECT_TRUE(menu.Shown(ui.SettingsBG));
  EXPECT_FALSE(menu.Shown(ui.MainBG));
  ui.SettingsBack();
  EXPECT_FALSE(menu.Shown(ui.SettingsBG));
  EXPECT_TRUE(menu.Shown(ui.MainBG));
}

TEST_F(MainMenuTest, SoundButtonsActForThisRunOnly) {
  MainMenuScene menu(w);
  // The method is named after the button on display: pressing the "sound on" button mutes the game
  // and puts the "sound off" button in its place.
  menu.ui->SoundOnButtonPressed();
  EXPECT_TRUE(AudioListener::paused(w.world));
  EXPECT_TRUE(menu.Shown(menu.ui->SoundOffButton));
  EXPECT_FALSE(menu.Shown(menu.ui->SoundOnButton));
  EXPECT_FALSE(w.store.Contains(keys::GameSound)) << "the menu's sound switch saves nothing";
  menu.ui->SoundOffButtonPressed();
  EXPECT_FALSE(AudioListener::paused(w.world));
  EXPECT_TRUE(menu.Shown(menu.ui->SoundOnButton));
  EXPECT_FALSE(menu.Shown(menu.ui->SoundOffButton));
}

TEST_F(MainMenuTest, QualityButtonsApplyTheirLevelsAndSaveNothing) {
  MainMenuScene menu(w);
  // Member function pointers let one loop cover the four buttons. The levels skip 4, as Ultra
  // applies 5.
  const struct {
    void (MainMenuUI::*press)();
    int level;
  } cases[] = {{&MainMenuUI::LowQualityButtonPressed, 1},
               {&MainMenuUI::MediumQualityButtonPressed, 2},
               {&MainMenuUI::HighQualityButtonPressed, 3},
               {&MainMenuUI::UltraQualityButtonPressed, 5}};
  for (const auto& c : cases) {
    // Level 0 belongs to none of the buttons, so each press has to write its own level for the
    // check to pass.
    w.app.SetQualityLevel(0);
    (menu.ui->*c.press)();
    EXPECT_EQ(w.app.GetQualityLevel(), c.level);
  }
  EXPECT_FALSE(w.store.Contains(keys::Graphics));
}

TEST_F(MainMenuTest, LinksOpenTheConfiguredAddresses) {
  MainMenuScene menu(w);
  const GameSettings& s = GameSettings::Load(FURROW_DATA_DIR "/settings.json");
  EXPECT_EQ(menu.ui->PrivacyPolicyURL, s.privacyPolicyUrl);
  menu.ui->PrivacyPolicyButtonPressed();
  menu.ui->MoreGamesButtonPressed();
  // Compares the whole list, so an extra request or a swapped order would fail as well.
  EXPECT_EQ(w.app.requestedUrls(), (std::vector<std::string>{s.privacyPolicyUrl, s.storePageUrl}));
  menu.ui->Exit();
  EXPECT_TRUE(w.app.quitRequested());
}

TEST_F(MainMenuTest, PlayAndGarageAskForAnInterstitialThenLoad) {
  // The loader and the advertising manager are started before the menu, because the menu asks for
  // its banner as it starts.
  w.AddLoader();
  AdsManager* ads = w.AddAds();
  MainMenuScene menu(w);
  EXPECT_NE(ads->bannerView, nullptr) << "the menu asks for the banner at start";
  menu.ui->PlayButtonPressed();
  EXPECT_EQ(w.RequestedScene(), "LevelSelection");
  EXPECT_NE(ads->interstitial, nullptr);
  menu.ui->GarageButtonPressed();
  EXPECT_EQ(w.RequestedScene(), "Garage");
}

TEST_F(MainMenuTest, FreeCashShowsTheSecondServicesRewardedVideoAndPaysForIt) {
  w.AddAds();
  MainMenuScene menu(w);
  // Waits for the ad loads and delivers their reports, so that a video is ready when FreeCash is
  // called.
  w.Settle();
  // Read after the menu has started, so the first-run grant is already included: 100 before and
  // 200 after the reward.
  const int before = w.store.GetInt(keys::Earning);
  menu.ui->FreeCash();
  EXPECT_EQ(w.video->showCount(), 1);
  // 360 frames of 1/60 second make six seconds of showing time, after which the close button must
  // be there to click.
  for (int i = 0; i < 6 * 60; ++i) w.world.Tick(kFrame);
  ASSERT_TRUE(Button::Find(w.world, "CloseAd")->Click());
  w.Settle();
  EXPECT_EQ(w.video->lastShownPlacement(), "rewardedVideo");
  EXPECT_EQ(w.store.GetInt(keys::Earning), before + 100);
  // The payment arrives during the frame inside Settle, so one more frame makes sure the text has
  // caught up with it.
  w.world.Tick(kFrame);
  EXPECT_EQ(menu.ui->CashText->text, std::to_string(before + 100) + " xp");
}

TEST_F(MainMenuTest, SurvivorsMarkThemselvesAndCrossPromoShowsItsPromotion) {
  GameObject* keep = w.Object("Keep");
  keep->AddComponent<DontDestroy>();
  GameObject* promoObj = w.Object("CrossPromo");
  CrossPromo* promo = promoObj->AddComponent<CrossPromo>();
  // Both components do their marking and registering by the end of this first frame, so nothing is
  // checked earlier.
  w.world.Tick(kFrame);
  EXPECT_TRUE(keep->survivesLoads());
  EXPECT_TRUE(promoObj->survivesLoads());
  EXPECT_EQ(CrossPromo::instance.Get(), promo);
  promo->Interstitial();
  EXPECT_TRUE(CrossPromoView::Of(w.world).isShowing());
  ASSERT_TRUE(Button::Find(w.world, "CloseAd")->Click());
  EXPECT_FALSE(CrossPromoView::Of(w.world).isShowing());
}

}  // namespace
}  // namespace furrow
