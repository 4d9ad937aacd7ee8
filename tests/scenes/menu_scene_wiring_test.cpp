// The menu scenes as the game builds them: every field a controller needs points at the object
// named after it, buttons carry the operation they are named after, the surviving objects outlive
// the first load and each loader keeps running while its panel is up.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "vocabulary/save_keys.h"
#include "menus/button_script.h"
#include "menus/cross_promo.h"
#include "menus/loading_manager.h"
#include "menus/main_menu_settings_screen.h"
#include "menus/main_menu_ui.h"
#include "menus/menu_fixture.h"
#include "menus/missions_manager.h"
#include "menus/quality_button_marks.h"
#include "menus/splash.h"
#include "menus/type_writer_effects.h"
#include "menus/vehicle_selection.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/control_router.h"
#include "platform/ui/toast.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/level_selection_scene.h"

using namespace furrow;
using furrow::testing::kFrame;
using furrow::testing::MenuWorld;

namespace {

// Builds the game's scenes for real and inspects the objects that come out. The fixture holds a
// world with a scene manager; a test enters a registered scene by name with StartAt, or hands its
// own data to a scene builder through Build, and both run one frame before anything is checked.
// From there a test looks up objects by name or controllers by type, presses buttons with Click
// and lets time pass with Run. Saved choices go into menu.store before the scene starts, because
// the scene is expected to pick them up then. Free helpers compare references, ancestry and screen
// rectangles.
class MenuScenes : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so the world and its store do not carry over from one
  // test to the next. The scenes must be registered here because StartAt looks them up by name.
  void SetUp() override {
    scenes = &menu.world.AddSystem<SceneManager>(menu.world);
    RegisterGameScenes(*scenes);
  }

  /// Starts a run at `scene` as the script command "scene" does, and runs one frame.
  void StartAt(const char* scene) {
    // A fatal assertion leaves only this helper, not the test that called it, so a failed start
    // skips the frame below and the test's own checks still run.
    ASSERT_TRUE(scenes->StartAt(scene));
    menu.world.Tick(kFrame);
  }
  /// Builds a scene straight into the world, woken as one build, and runs one frame.
  template <class F>
  void Build(F&& builder) {
    // The builder's objects are created between BeginBuild and EndBuild so that none wakes while
    // others it refers to are still to be made. The frame comes after EndBuild, when the whole
    // scene is in place.
    menu.world.BeginBuild();
    builder(menu.world);
    menu.world.EndBuild();
    menu.world.Tick(kFrame);
  }
  // Ticks whole frames until their sum reaches the requested time, so a span that is not a
  // multiple of kFrame is rounded up and zero seconds runs nothing.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) menu.world.Tick(kFrame);
  }
  // The flag brings in inactive objects too, which closed panels and hidden buttons need; Click
  // leaves it out so that it only presses what is active.
  GameObject* Find(const char* name) { return menu.world.Find(name, true); }
  template <class T>
  T* Controller() {
    // Searches inactive objects as well and takes the last match, or null when there is none, so
    // callers assert on the result before using it.
    std::vector<T*> all;
    menu.world.FindAll(all, true);
    return all.empty() ? nullptr : all.back();
  }
  // Presses through the Button component and runs no frame afterwards. A test that depends on work
  // done in the next update has to tick the world itself.
  void Click(const std::string& name) {
    GameObject* o = menu.world.Find(name);
    ASSERT_NE(o, nullptr) << name << " is not active";
    ASSERT_NE(o->GetComponent<Button>(), nullptr) << name;
    EXPECT_TRUE(o->GetComponent<Button>()->Click()) << name;
  }

  MenuWorld menu;
  // Points at the system held by menu.world, so it is valid only as long as menu is; SetUp fills
  // it in.
  SceneManager* scenes = nullptr;
};

// A field set in the scene: present, on the object named after the field.
template <class T>
void ExpectNamed(const Ref<T>& field, const std::string& name) {
  // Stops here when the reference is empty, since the name checks below go through it.
  ASSERT_TRUE(field) << name << " is not set";
  // A GameObject reference carries the name itself, while a component has to be asked for the
  // object it sits on. The choice is made at compile time because the two types do not share these
  // members.
  if constexpr (std::is_same_v<T, GameObject>) EXPECT_EQ(field->name, name);
  else EXPECT_EQ(field->gameObject()->name, name);
}

// Walks up the parents starting with the object itself, so an object counts as being under itself.
// A null object or a null ancestor gives false.
bool Under(const GameObject* o, const GameObject* ancestor) {
  for (const GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// Buttons that a field holds keep the field's name; every other button is named after its first
// operation.
const std::set<std::string> kFieldNamedButtons = {
    "SoundOnButton", "SoundOffButton", "SoundOn", "SoundOff", "Arrows", "Steering", "Tilt", "NextBtn",
    "LeftBtn",       "RightBtn",       "buyBtn",  "selectbtn", "TuneButton"};

void ExpectButtonsNamedAfterOperations(const World& world) {
  std::vector<Button*> buttons;
  // Inactive buttons are included, so the ones inside closed panels are checked without opening
  // them.
  world.FindAll(buttons, true);
  // Without this, a scene that built no buttons at all would pass, because the loop would have
  // nothing to look at.
  ASSERT_FALSE(buttons.empty());
  for (const Button* b : buttons) {
    const std::string& name = b->gameObject()->name;
    // Passes over the field-named buttons, CloseAd, and the names that begin with "Levels"; rfind
    // with position 0 can match only at the start, so it works as a prefix test.
    if (kFieldNamedButtons.count(name) || name.rfind("Levels", 0) == 0 || name == "CloseAd") continue;
    // Must be fatal: front() on an empty list is undefined, so the name comparison may run only
    // once an operation is known to exist.
    ASSERT_FALSE(b->operations().empty()) << name << " is bound to nothing";
    EXPECT_EQ(b->operations().front(), name);
  }
}

TEST_F(MenuScenes, SurvivorsOutliveTheSplashAndTheMenuLoads) {
  StartAt("Splash");
  // Long enough for the splash to finish loading by itself; the assertion that follows stops the
  // test if the main menu has not arrived.
  Run(2.5f);
  ASSERT_EQ(scenes->activeSceneName(), "MainMenu");
  for (const char* name : {"AdsManager", "CrossPromo", "DontDestroy"}) {
    GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_TRUE(o->survivesLoads()) << name;
  }
  EXPECT_TRUE(AdsManager::instance);
  EXPECT_TRUE(CrossPromo::instance);
  // Through the main menu's loader into level selection: the same objects, not copies.
  GameObject* ads = Find("AdsManager");
  Run(0.1f);
  // Nothing has been saved in this test, so the menu opens with its privacy notice, which is
  // accepted before play is pressed.
  Click("PrivacyAccept");
  Click("PlayButtonPressed");
  Run(5.5f);
  ASSERT_EQ(scenes->activeSceneName(), "LevelSelection");
  // Compares addresses, not just names: a second AdsManager built by a later scene would have the
  // right name and still fail.
  EXPECT_EQ(Find("AdsManager"), ads);
  EXPECT_EQ(AdsManager::instance.Get(), ads->GetComponent<AdsManager>());
}

// Each menu's own loading panel, on the game's scenes: the last frame before the next scene
// shows is drawn with the bar full.
TEST_F(MenuScenes, EveryMenuLoadEndsOnAFullBar) {
  const char* const hops[][2] = {{"MainMenu", "LevelSelection"}, {"LevelSelection", "Garage"}, {"Garage", "MainMenu"}};
  for (const auto& hop : hops) {
    SCOPED_TRACE(hop[1]);
    // Each hop starts afresh at its own first scene, so a failure in one load does not decide
    // where the next one begins.
    StartAt(hop[0]);
    ASSERT_TRUE(LoadingManager::instance);
    Slider* bar = LoadingManager::instance->sliderBar.Get();
    ASSERT_NE(bar, nullptr);
    LoadingManager::instance->LoadScene(hop[1]);
    // A value the bar is not expected to show. If the bar is never active during the load, it is
    // still -1 at the end and the check for 1 fails.
    float lastDrawn = -1.0f;
    // The cap of 1200 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 20 * 60 && scenes->activeSceneName() != hop[1]; ++i) {
      menu.world.Tick(kFrame);
      // The break has to come before the bar is read: bar is a plain pointer into the scene being
      // left, whose objects go when the next scene takes over.
      if (scenes->activeSceneName() == hop[1]) break;
      if (bar->gameObject()->activeInHierarchy()) lastDrawn = bar->value();
    }
    ASSERT_EQ(scenes->activeSceneName(), hop[1]);
    EXPECT_EQ(lastDrawn, 1.0f);
  }
}

TEST_F(MenuScenes, SplashLoadsTheMainMenuBehindItsHiddenBar) {
  // Only StartAt's single frame has run, so the splash is examined before its own load can replace
  // it.
  StartAt("Splash");
  auto* splash = Controller<Splash>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->LoadingSceneName, "MainMenu");
  ASSERT_TRUE(splash->sliderBar);
  EXPECT_FALSE(splash->sliderBar->gameObject()->activeSelf());
  ExpectNamed(splash->loadingText, "loadingText");
  ExpectNamed(splash->sliderBar, "sliderBar");
}

TEST_F(MenuScenes, LoadersRunOutsideTheirPanels) {
  for (const char* scene : {"MainMenu", "LevelSelection", "Garage"}) {
    SCOPED_TRACE(scene);
    StartAt(scene);
    LoadingManager* loader = LoadingManager::instance.Get();
    ASSERT_NE(loader, nullptr);
    ExpectNamed(loader->LoadingPanel, "LoadingPanel");
    ExpectNamed(loader->sliderBar, "sliderBar");
    // The loader's routines die with its object: it must stay active while the panel shows.
    EXPECT_TRUE(loader->gameObject()->activeInHierarchy());
    // The panel starts out inactive, and an object beneath it would be inactive in the hierarchy
    // too, so the loader could not run to open it.
    EXPECT_FALSE(Under(loader->gameObject(), loader->LoadingPanel.Get()));
    EXPECT_FALSE(loader->LoadingPanel->activeSelf());
    EXPECT_TRUE(Under(loader->sliderBar->gameObject(), loader->LoadingPanel.Get()));
    // The bar is switched off on its own account as well as sitting in a closed panel, so a load
    // has to turn on both before the bar can be seen.
    EXPECT_FALSE(loader->sliderBar->gameObject()->activeSelf());
    ExpectButtonsNamedAfterOperations(menu.world);
  }
}

TEST_F(MenuScenes, MainMenuFieldsAndSettingsApplyAtLaunchAndWhenThePanelOpens) {
  // The saved numbers are not the values in force: graphics 3 must come out as quality level 1
  // with the LOW caption lit, and controls 2 as tilt. Both are stored before the splash starts,
  // because the launch is what applies them.
  menu.store.SetInt(keys::Graphics, 3);
  menu.store.SetInt(keys::VehicleControls, 2);
  StartAt("Splash");
  EXPECT_EQ(menu.app.GetQualityLevel(), 1) << "the saved choices are in force from the launch";
  EXPECT_EQ(VehicleControlSettings::Of(menu.world).mode, VehicleControlSettings::Mode::Tilt);
  // A level picked for this run in the main menu outlasts the next visit to the menu.
  menu.app.SetQualityLevel(2);
  // Level 2 now differs from the saved choice, which stands for level 1. Entering the menu must
  // leave it at 2, and only opening the settings panel brings it back to 1; equal numbers could
  // not tell the two apart.
  StartAt("MainMenu");
  auto* ui = Controller<MainMenuUI>();
  ASSERT_NE(ui, nullptr);
  ExpectNamed(ui->CashText, "CashText");
  ExpectNamed(ui->MainBG, "MainBG");
  ExpectNamed(ui->AboutUsBG, "AboutUsBG");
  ExpectNamed(ui->SettingsBG, "SettingsBG");
  ExpectNamed(ui->RateusBG, "RateusBG");
  ExpectNamed(ui->PrivacyPanel, "PrivacyPanel");
  ExpectNamed(ui->ClickSound, "ClickSound");
  ExpectNamed(ui->SoundOnButton, "SoundOnButton");
  ExpectNamed(ui->SoundOffButton, "SoundOffButton");
  EXPECT_FALSE(ui->PrivacyPolicyURL.empty());
  EXPECT_FALSE(ui->PlaystoreAccountURL.empty());

  auto* settings = Controller<MainMenu_SettingsScreen>();
  ASSERT_NE(settings, nullptr);
  ExpectNamed(settings->LowText, "LowText");
  ExpectNamed(settings->MediumText, "MediumText");
  ExpectNamed(settings->HighText, "HighText");
  ExpectNamed(settings->Tilt, "Tilt");
  ExpectNamed(settings->Arrows, "Arrows");
  ExpectNamed(settings->Steering, "Steering");
  ExpectNamed(settings->SoundOn, "SoundOn");
  ExpectNamed(settings->SoundOff, "SoundOff");
  EXPECT_FALSE(ui->SettingsBG->activeSelf());
  EXPECT_EQ(menu.app.GetQualityLevel(), 2);
  // Opening the panel restores and shows the saved choices.
  Click("Settings");
  // Click runs no frame, so this one lets the opened panel settle before its level and caption
  // colours are read.
  menu.world.Tick(kFrame);
  EXPECT_EQ(menu.app.GetQualityLevel(), 1);
  EXPECT_EQ(settings->LowText->color, MainMenu_SettingsScreen::kHighlight);
  EXPECT_EQ(settings->Tilt->color, MainMenu_SettingsScreen::kHighlight);
  EXPECT_EQ(settings->Arrows->color, MainMenu_SettingsScreen::kNormal);
}

TEST_F(MenuScenes, TheMainMenuMarksTheQualityButtonInUse) {
  StartAt("MainMenu");
  Click("PrivacyAccept");
  // Looks the caption up anew on each call, so it reports the colour as it stands after the latest
  // frame.
  const auto caption = [&](const char* button) { return Find(button)->GetComponentInChildren<Text>()->color; };
  const char* const buttons[] = {"LowQualityButtonPressed", "MediumQualityButtonPressed", "HighQualityButtonPressed",
                                 "UltraQualityButtonPressed"};
  // A fresh save plays at the top level: ULTRA is marked from the first frame on.
  menu.world.Tick(kFrame);
  // Compares text here because one side is a literal, whose address need not match the array's.
  // The loop further down can compare pointers, since pressed and b both come from the same array.
  for (const char* b : buttons)
    EXPECT_EQ(caption(b), std::string(b) == "UltraQualityButtonPressed" ? QualityButtonMarks::kMarked
                                                                        : QualityButtonMarks::kPlain)
        << b;
  for (const char* pressed : buttons) {
    Click(pressed);
    menu.world.Tick(kFrame);
    for (const char* b : buttons)
      EXPECT_EQ(caption(b), b == pressed ? QualityButtonMarks::kMarked : QualityButtonMarks::kPlain) << pressed << ": " << b;
  }
  // A level no button applies (set elsewhere) marks none.
  menu.app.SetQualityLevel(4);
  // No button is pressed this time, so the marks have to follow the level in force and not the
  // last press.
  menu.world.Tick(kFrame);
  for (const char* b : buttons) EXPECT_EQ(caption(b), QualityButtonMarks::kPlain) << b;
}

TEST_F(MenuScenes, MainMenuShowsTheChosenTractorOrTheFreeOne) {
  const std::vector<TractorData> tractors = TractorCatalog::Load(FURROW_DATA_DIR "/tractors.json");
  // The first case reads tractors[1] and the others fall back to tractors[0], so both entries must
  // exist.
  ASSERT_GE(tractors.size(), 2u);
  struct Case { int chosen; size_t shown; };
  // A choice of 1 shows tractor 1, while 99 and -1, which name no usable entry, must both show
  // tractor 0. The scene is started again for each case so that it reads the new choice.
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{99, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.chosen);
    menu.store.SetInt(keys::SELECTEDTRACTOR, c.chosen);
    StartAt("MainMenu");
    GameObject* show = menu.world.Find("ShowTractor");
    ASSERT_NE(show, nullptr);
    auto* body = show->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mesh, "tractor_" + tractors[c.shown].look);
    EXPECT_EQ(body->color, tractors[c.shown].colour);
  }
}

TEST_F(MenuScenes, EachLevelButtonChoosesItsOwnLevelAndTypesItsObjective) {
  // Seven levels: a full row of five and a short second row.
  const std::vector<std::string> descriptions = {"Plough", "Sow it", "Water", "Spray", "Reap", "Fly", "Haul"};
  // With 6 saved, all seven buttons from Levels0 to Levels6 must answer a click, so the saved
  // number works as the index of the last open level.
  menu.store.SetInt(keys::TOTALUNLOCKEDLEVELS, 6);
  Build([&](World& w) { BuildLevelSelection(w, descriptions); });
  auto* missions = Controller<MissionsManager>();
  ASSERT_NE(missions, nullptr);
  // Fatal because the loop below indexes Levels by the position of each description.
  ASSERT_EQ(missions->Levels.size(), descriptions.size());
  ExpectNamed(missions->NextBtn, "NextBtn");
  EXPECT_FALSE(missions->NextBtn->activeSelf());
  auto* typer = Controller<TypeWriterEffects>();
  ASSERT_NE(typer, nullptr);
  ExpectNamed(typer->LevelNumberTxt, "LevelNumberTxt");
  ExpectNamed(typer->LevelObjectiveText, "LevelObjectiveText");
  ExpectNamed(typer->efxSource, "efxSource");
  EXPECT_TRUE(typer->typeSound1 && typer->typeSound2);

  for (size_t i = 0; i < descriptions.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string name = "Levels" + std::to_string(i);
    ExpectNamed(missions->Levels[i], name);
    auto* script = missions->Levels[i]->GetComponent<ButtonScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Btn.Get(), missions->Levels[i]->GetComponent<Button>());
    EXPECT_EQ(script->img.Get(), missions->Levels[i]->GetComponent<Image>());
    ExpectNamed(script->txt, name + "Label");
    // Labels count from one and the saved choice from zero: Levels3 shows "4" and stores 3.
    EXPECT_EQ(script->txt->text, std::to_string(i + 1));
    Click(name);
    EXPECT_EQ(menu.store.GetInt(keys::SELECTEDLEVEL), static_cast<int>(i));
    EXPECT_TRUE(missions->NextBtn->activeSelf());
    EXPECT_EQ(typer->LevelNumberTxt->text, std::to_string(i + 1)) << "the player's number";
    // Allows 0.2 seconds a character and a little over, so "Plough" gets 1.3 seconds. The exact
    // comparison that follows also fails if text from the previous level is left in front.
    Run(0.2f * static_cast<float>(descriptions[i].size()) + 0.1f);
    EXPECT_EQ(typer->LevelObjectiveText->text, descriptions[i]);
  }
}

// Screens from the smallest window to the largest: what the player must press lies on screen
// and apart from the rest.
const Vec2 kScreens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1440}};

// One clear axis is enough. The comparisons include equality, so rectangles that only touch count
// as apart: one ending at x 100 and another starting at 100 do not overlap.
bool Apart(const ScreenRect& a, const ScreenRect& b) {
  return a.x >= b.xMax() || b.x >= a.xMax() || a.y >= b.yMax() || b.y >= a.yMax();
}

// BUY and SELECT never share a spot (a double click on BUY must not select and leave), and the
// toast's strip ("Not Enough Cash") covers none of the garage's buttons. Every button is shown
// at once here, which the garage never does, so every pair is measured.
TEST_F(MenuScenes, GarageKeepsBuyApartFromSelectAndTheToastClearOfTheButtons) {
  std::vector<TractorData> tractors(2);
  tractors[1].price = 500;
  Build([&](World& w) { BuildGarage(w, tractors); });
  const char* const buttons[] = {"buyBtn", "selectbtn", "TuneButton", "FreeCashVideo", "LeftBtn", "RightBtn", "BackToMain"};
  for (const char* b : buttons) Find(b)->SetActive(true);
  // No frame runs after this, so the one-second toast cannot expire while the screen sizes are
  // being measured.
  Toast::Show(menu.world, "Not Enough Cash", 1.0f);
  for (Vec2 screen : kScreens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    menu.world.SetScreenSize(screen);
    // Made after the screen size is set, so the rectangles below are worked out for this size.
    ControlRouter router(menu.world);
    ScreenRect toast, plate, stats;
    ASSERT_TRUE(router.RectOf(*Find("ToastPanel"), toast));
    ASSERT_TRUE(router.RectOf(*Find("StatsBox"), stats));
    ASSERT_TRUE(router.RectOf(*Find("NamePlate"), plate));
    std::vector<ScreenRect> rects;
    for (const char* b : buttons) {
      ScreenRect r;
      ASSERT_TRUE(router.RectOf(*Find(b), r)) << b;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y) << b << " is off screen";
      EXPECT_TRUE(Apart(r, toast)) << "the toast covers " << b;
      EXPECT_TRUE(Apart(r, plate)) << "the name plate covers " << b;
      EXPECT_TRUE(Apart(r, stats)) << "the stats box covers " << b;
      // Keeps the order of buttons, which the checks below rely on: 0 is buyBtn, 1 selectbtn and 2
      // TuneButton. Reordering the names changes what those indices mean.
      rects.push_back(r);
    }
    EXPECT_TRUE(Apart(rects[0], rects[1])) << "BUY and SELECT share a spot";
    EXPECT_TRUE(Apart(rects[1], rects[2])) << "SELECT and TUNE, shown together, overlap";
    // From index 3 on, each button is compared with all those before it, so LeftBtn at 4 is held
    // against 0 to 3.
    for (size_t i = 3; i < rects.size(); ++i)
      for (size_t j = 0; j < i; ++j) EXPECT_TRUE(Apart(rects[i], rects[j])) << buttons[i] << " and " << buttons[j];
  }
}

// Level selection uses the screen: the grid on the left, the level's card filling the right, the
// buttons and the card on screen and apart, at every size.
TEST_F(MenuScenes, LevelSelectionLaysTheGridAndTheCardAcrossTheScreen) {
  const std::vector<LevelEntry> levels(25, LevelEntry{"Wings over Wheat", "Spray"});
  Build([&](World& w) { BuildLevelSelection(w, levels); });
  // The button stays hidden until a level is chosen, and no level is chosen here, so it is shown
  // by hand to be measured.
  Find("NextBtn")->SetActive(true);
  for (Vec2 screen : kScreens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    menu.world.SetScreenSize(screen);
    ControlRouter router(menu.world);
    ScreenRect card, grid, back, next;
    ASSERT_TRUE(router.RectOf(*Find("LevelCard"), card));
    ASSERT_TRUE(router.RectOf(*Find("LevelsGrid"), grid));
    ASSERT_TRUE(router.RectOf(*Find("BackToGarage"), back));
    ASSERT_TRUE(router.RectOf(*Find("NextBtn"), next));
    // On the 800 wide screen the card must end beyond 720 and the grid must begin before 80.
    EXPECT_GT(card.xMax(), screen.x * 0.9f) << "the card reaches the right edge";
    EXPECT_LT(grid.x, screen.x * 0.1f) << "the grid starts at the left edge";
    EXPECT_TRUE(Apart(card, grid));
    EXPECT_TRUE(Apart(back, grid));
    EXPECT_TRUE(Apart(back, card));
    for (const ScreenRect& r : {card, grid, back, next})
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y);
    // PLAY is meant to lie inside the card, which is why it is left out of the overlap checks
    // above.
    EXPECT_TRUE(next.x >= card.x && next.xMax() <= card.xMax() && next.yMax() <= card.yMax()) << "PLAY on the card";
  }
}

TEST_F(MenuScenes, GarageListsTheCatalogueAndStandsEachTractorAtTheSpawnPoint) {
  std::vector<TractorData> tractors(3);
  const char* looks[] = {"compact", "heavy", "modern"};
  // Every tractor gets its own price, look, colour and speed, such as speeds of 0.2, 0.5 and 0.8,
  // so showing the wrong entry's value cannot pass unnoticed.
  for (size_t i = 0; i < tractors.size(); ++i) {
    tractors[i].name = "T" + std::to_string(i);
    tractors[i].price = static_cast<int>(i) * 1000;
    tractors[i].look = looks[i];
    tractors[i].colour = Color(0.1f * static_cast<float>(i), 0.5f, 0.9f);
    tractors[i].Speed = 0.2f + 0.3f * static_cast<float>(i);
  }
  Build([&](World& w) { BuildGarage(w, tractors); });
  auto* garage = VehicleSelection::instance.Get();
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->Cars.size(), 3u);
  EXPECT_EQ(garage->Price, (std::vector<int32_t>{0, 1000, 2000}));
  EXPECT_EQ(garage->Name, (std::vector<std::string>{"T0", "T1", "T2"}));
  // The stat lists run parallel to Cars, one value for each tractor, so a shorter list would leave
  // some tractor without its figure.
  for (const auto* values : {&garage->SpeedValue, &garage->AccelerationValue, &garage->HandleValue, &garage->GripValue})
    EXPECT_EQ(values->size(), 3u);
  for (const char* field : {"UnlockSuccessfullInfo", "MainSelectionPanel", "WarningPanel", "SpawnPoint"})
    ASSERT_NE(Find(field), nullptr) << field;
  ExpectNamed(garage->UnlockSuccessfullInfo, "UnlockSuccessfullInfo");
  ExpectNamed(garage->MainSelectionPanel, "MainSelectionPanel");
  ExpectNamed(garage->WarningPanel, "WarningPanel");
  ExpectNamed(garage->SpawnPoint, "SpawnPoint");
  ExpectNamed(garage->BtnClick, "BtnClick");
  ExpectNamed(garage->Speed, "Speed");
  ExpectNamed(garage->Acceleration, "Acceleration");
  ExpectNamed(garage->Handle, "Handle");
  ExpectNamed(garage->Grip, "Grip");
  ExpectNamed(garage->PriceText, "PriceText");
  ExpectNamed(garage->NameText, "NameText");
  ExpectNamed(garage->EarningText, "EarningText");
  ExpectNamed(garage->TuneButton, "TuneButton");
  ExpectNamed(garage->LeftBtn, "LeftBtn");
  ExpectNamed(garage->RightBtn, "RightBtn");
  ExpectNamed(garage->selectbtn, "selectbtn");
  ExpectNamed(garage->buyBtn, "buyBtn");
  EXPECT_FALSE(garage->WarningPanel->activeSelf());
  EXPECT_FALSE(garage->UnlockSuccessfullInfo->activeSelf());

  for (size_t i = 0; i < tractors.size(); ++i) {
    SCOPED_TRACE(i);
    // Read again on each pass, because browsing puts another tractor on the stand. No frame runs
    // between the click and this line, so the click itself has to make the swap.
    GameObject* car = garage->TempCar.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform.position(), garage->SpawnPoint->transform.position());
    auto* body = car->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mesh, std::string("tractor_") + looks[i]);
    EXPECT_EQ(body->color, tractors[i].colour);
    // The stat bar glides to the displayed tractor's value.
    Run(3.0f);
    EXPECT_NEAR(garage->Speed->value(), tractors[i].Speed, 0.01f);
    // Three tractors need two presses. A third would fail, since the button is hidden at the last
    // tractor and Click finds only active objects.
    if (i + 1 < tractors.size()) Click("RightBtn");
  }
  EXPECT_FALSE(garage->RightBtn->activeSelf());
  // One tractor on the stand at a time.
  std::vector<MeshRenderer*> bodies;
  menu.world.FindAll(bodies);
  int tractorsShown = 0;
  // Adds one for each mesh whose name starts with "tractor_", so the garage's other meshes do not
  // count.
  for (const MeshRenderer* m : bodies) tractorsShown += m->mesh.rfind("tractor_", 0) == 0;
  EXPECT_EQ(tractorsShown, 1);
}

TEST_F(MenuScenes, GarageWithoutTractorsIsRefusedWithAMessage) {
  // Opens the build by hand instead of through Build, whose EndBuild would be skipped when the
  // builder throws.
  menu.world.BeginBuild();
  try {
    BuildGarage(menu.world, {});
    // Records the failure without leaving the test, so the build is still closed below.
    ADD_FAILURE() << "an empty catalogue was accepted";
  } catch (const std::runtime_error& e) {
    // The message has to mention "tractor", so that a runtime error raised for some other reason
    // is not taken for this refusal.
    EXPECT_NE(std::string(e.what()).find("tractor"), std::string::npos) << e.what();
  }
  menu.world.EndBuild();
}

}  // namespace
