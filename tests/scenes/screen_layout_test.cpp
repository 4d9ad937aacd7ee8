// Every screen of the game at window sizes from 800 x 600 to 2560 x 1440, with the banner at the
// bottom (where the game shows it) and at the top: no two controls a finger can reach overlap,
// none lies under the banner's strip or off the window, and nothing drawn over a control covers
// any part of it.
// Each screen is built once and laid out again at each size, so the whole table stays cheap.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "farming/tractor_trigger.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "menus/main_menu_ui.h"
#include "menus/menu_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/graphics/animator.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_router.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_reserve.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_scene.h"
#include "scenes/splash_scene.h"
#include "vocabulary/names.h"
#include "vocabulary/save_keys.h"

using namespace furrow;
using furrow::testing::kFrame;

namespace {

// 4:3, 16:9 twice, and the corners of the range a window may have: 5:4, the largest, the widest
// and shortest, the narrowest and tallest.
constexpr Vec2 kSizes[] = {{800, 600},   {1280, 720},  {1920, 1080}, {1280, 1024},
                           {2560, 1440}, {2560, 600}, {800, 1440}};

// A control a finger can use on this screen: its object and window rectangle.
struct Control {
  const GameObject* object;
  ScreenRect rect;
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

bool Within(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::string Describe(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
  return s.str();
}

class ScreenLayout : public ::testing::Test {
  // Public: the table of screens below steps the scenes through these.
 public:
  void SetUp() override {
    menu.world.AddSystem<InputSystem>();
    menu.world.AddSystem<PhysicsWorld>();
    menu.world.AddSystem<AudioSystem>();
    scenes = &menu.world.AddSystem<SceneManager>(menu.world);
    RegisterGameScenes(*scenes);
  }

  World& world() { return menu.world; }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world().Tick(kFrame);
  }
  void Start(const char* scene) {
    ASSERT_TRUE(scenes->StartAt(scene)) << scene;
    Run(0.1f);
  }
  GameObject* Find(const char* name) { return world().Find(name, true); }
  void Show(const char* name, bool on = true) {
    GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SetActive(on);
    world().Tick(kFrame);
  }
  void Click(const char* name) {
    Button* b = Button::Find(world(), name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->Click()) << name;
    Run(0.1f);
  }

  /// Puts the banner up at `position` as the main menu asks for it, loaded at once.
  void ShowBanner(BannerPosition position) {
    AdsManager* ads = AdsManager::instance.Get();
    ASSERT_NE(ads, nullptr);
    ads->DestroyBannerAd();
    ads->bannerposition = position;
    ads->ShowBannerAd();
    menu.Settle();
    ASSERT_NE(Find("HouseAdBannerStrip"), nullptr) << "the banner is up";
  }

  /// The controls a finger can reach: buttons (active, interactable, on top at their centre),
  /// and the dragged ones, the walking stick and the steering wheel (which need no button).
  std::vector<Control> Controls() {
    ControlRouter router(world());
    std::vector<Button*> buttons;
    router.Reachables(buttons);
    std::vector<Control> out;
    for (Button* b : buttons) {
      ScreenRect r;
      if (router.RectOf(*b->gameObject(), r)) out.push_back({b->gameObject(), r});
    }
    std::vector<Joystick*> sticks;
    std::vector<SteeringWheel*> wheels;
    world().FindAll(sticks);
    world().FindAll(wheels);
    std::vector<GameObject*> dragged;
    for (Joystick* j : sticks) dragged.push_back(j->gameObject());
    for (SteeringWheel* w : wheels) dragged.push_back(w->gameObject());
    std::sort(dragged.begin(), dragged.end());
    dragged.erase(std::unique(dragged.begin(), dragged.end()), dragged.end());
    for (GameObject* o : dragged) {
      ScreenRect r;
      const bool listed = std::any_of(out.begin(), out.end(), [o](const Control& c) { return c.object == o; });
      if (listed || !router.RectOf(*o, r)) continue;
      if (Within(router.HitAt(r.center()).top, o)) out.push_back({o, r});
    }
    return out;
  }

  /// Checks the screen as it stands, at every size; `screen` names it in failures.
  void CheckScreen(const std::string& screen) {
    for (Vec2 size : kSizes) {
      world().SetScreenSize(size);
      const std::string at = screen + " at " + std::to_string(static_cast<int>(size.x)) + " x " +
                             std::to_string(static_cast<int>(size.y));
      ControlRouter router(world());
      ScreenRect banner;
      ASSERT_TRUE(router.RectOf(*Find("HouseAdBannerStrip"), banner)) << at;
      const int bannerOrder = Find("HouseAdBanner")->GetComponent<Canvas>()->sortingOrder;
      const std::vector<Control> controls = Controls();
      checked += controls.size();
      // A toast draws over everything but catches nothing: it must keep off the controls.
      if (GameObject* toast = Find("ToastPanel")) {
        ScreenRect r;
        if (router.RectOf(*toast, r)) {
          for (const Control& c : controls)
            EXPECT_FALSE(Overlap(r, c.rect)) << at << ": the toast " << Describe(r) << " covers \"" << c.object->name
                                             << "\" " << Describe(c.rect);
        }
      }
      // A full-screen advert's texts stay on the window.
      for (const char* name : {"HouseAdHeadline", "HouseAdBody", "HouseAdAdvertiser"}) {
        GameObject* text = Find(name);
        ScreenRect r;
        if (text && router.RectOf(*text, r)) {
          EXPECT_TRUE(r.x >= 0 && r.xMax() <= size.x + 0.01f) << at << ": \"" << name << "\" " << Describe(r)
                                                              << " runs off the window";
        }
      }
      for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        const std::string name = "\"" + c.object->name + "\" " + Describe(c.rect);
        // A full-screen ad draws over the banner; everything else draws under it.
        const bool underBanner = c.object->GetComponent<RectTransform>()->rootCanvas()->sortingOrder < bannerOrder;
        EXPECT_FALSE(underBanner && Overlap(c.rect, banner))
            << at << ": " << name << " lies under the banner " << Describe(banner);
        EXPECT_TRUE(c.rect.x >= 0 && c.rect.y >= 0 && c.rect.xMax() <= size.x + 0.01f &&
                    c.rect.yMax() <= size.y + 0.01f)
            << at << ": " << name << " runs off the window";
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(c.rect, controls[j].rect))
              << at << ": " << name << " overlaps \"" << controls[j].object->name << "\" " << Describe(controls[j].rect);
        // Its corners (a pixel in) answer to it as its centre does: nothing covers a part of it.
        const float in = 1.0f;
        const Vec2 corners[] = {{c.rect.x + in, c.rect.y + in},
                                {c.rect.xMax() - in, c.rect.y + in},
                                {c.rect.x + in, c.rect.yMax() - in},
                                {c.rect.xMax() - in, c.rect.yMax() - in}};
        for (Vec2 p : corners) {
          const GameObject* top = router.HitAt(p).top;
          EXPECT_TRUE(Within(top, c.object))
              << at << ": " << name << " is covered at (" << p.x << ", " << p.y << ") by \""
              << (top ? top->name : std::string("nothing")) << "\"";
        }
      }
    }
  }

  // Gameplay steps, as the level's own objects take them.
  GameplayManager& Manager() { return *GameplayManager::instance; }
  void EndOpeningList() {
    for (size_t i = 0; i < LevelScript::instance->StartInstructions.size(); ++i) Manager().InstructionsNextBtn();
    Run(0.1f);
  }
  void GetIn() {
    auto* trigger = LevelScript::instance->TractorTrigger->GetComponent<TractorTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter(*Manager().PlayerFarmer->GetComponent<CapsuleCollider>());
    VehicleControlSettings::Of(world()).SetActiveVehicle(Manager().CurrentTractor->GetComponent<VehicleController>());
    Run(0.1f);
  }
  void Drive() {
    Manager().Vehicle_PlayingButtons->SetActive(true);
    Manager().MissionStartInstructions->SetActive(false);
    Run(0.1f);
  }
  void EngineRunning() {
    Manager().StartBtnAnimator->SetBool("GoLeft", true);
    Run(0.6f);
  }
  void Launch() {
    GameObject* suv = Manager().CurrentTractor.Get();
    GameObject* pad = LevelScript::instance->ConnectorTrigger.Get();
    pad->SetActive(true);
    for (auto& c : pad->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnTriggerEnter(*suv->GetComponent<BoxCollider>());
    Run(0.1f);
  }
  furrow::testing::MenuWorld menu;
  SceneManager* scenes = nullptr;
  size_t checked = 0;
};

struct Screen {
  const char* name;
  // Brings the scene to this screen (the scene is already started).
  std::function<void(ScreenLayout&)> show;
};

struct SceneCase {
  const char* scene;
  std::function<void(ScreenLayout&)> before;  // store values and settings before the scene starts
  std::vector<Screen> screens;
};

void Nothing(ScreenLayout&) {}

// One test per scene, so a failure names the scene and the screen.
class ScreenLayoutCase : public ScreenLayout, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<SceneCase> Cases();
};

std::vector<SceneCase> ScreenLayoutCase::Cases() {
  using L = ScreenLayout;
  const auto privacyDone = [](L& t) { t.menu.store.SetInt(keys::PrivacyPanel, 1); };
  return {
      {kSplashSceneName, Nothing, {{"splash", Nothing}}},
      {scene::MainMenu,
       Nothing,
       {{"privacy notice", Nothing},
        {"main", [](L& t) { t.Show("PrivacyPanel", false); }},
        {"settings", [](L& t) { t.Click("Settings"); }},
        {"about", [](L& t) { t.Click("SettingsBack"), t.Click("AboutUs"); }},
        {"rating request", [](L& t) { t.Click("AboutUsBack"), t.Show("RateusBG"); }},
        {"interstitial",
         [](L& t) {
           t.Show("RateusBG", false);
           AdsManager::instance->ShowInterstitialAd();  // loads it
           t.menu.Settle();
           AdsManager::instance->ShowInterstitialAd();
           t.Run(0.1f);
           ASSERT_NE(t.Find("HouseAdInterstitial"), nullptr);
         }},
        {"loading",
         [](L& t) {
           t.Click("CloseAd");
           t.Click("PlayButtonPressed");
         }}}},
      {scene::LevelSelection,
       [](L& t) { t.menu.store.SetInt(keys::TOTALUNLOCKEDLEVELS, 8); },
       {{"levels", Nothing}, {"level chosen", [](L& t) { t.Click("Levels3"); }}}},
      {scene::Garage,
       privacyDone,
       {{"free tractor", Nothing},
        {"tractor for sale", [](L& t) { t.Click("RightBtn"); }},
        {"not enough cash", [](L& t) { t.Click("buyBtn"); }},
        {"warning", [](L& t) { t.Show("WarningPanel"); }},
        {"bought",
         [](L& t) {
           t.Click("InsufficeintCashOkButton");
           t.menu.store.SetInt(keys::Earning, 1000000);
           t.Click("buyBtn");
         }},
        {"unlocked", [](L& t) { t.Show("UnlockSuccessfullInfo"); }}}},
      {GameplayScene::kName,
       [](L& t) { t.menu.store.SetInt(keys::SELECTEDLEVEL, 0); },
       {{"opening instructions", Nothing},
        {"on foot", [](L& t) { t.EndOpeningList(); }},
        {"in the tractor, arrows", [](L& t) { t.GetIn(), t.Drive(); }},
        {"engine running, arrows", [](L& t) { t.EngineRunning(); }},
        {"engine running, wheel", [](L& t) { t.Click("SteeringCtrl"); }},
        {"working the field", [](L& t) { t.Show("CropsStatsBar"); }},
        // The pump hides the driving buttons while its panel is up.
        {"petrol pump", [](L& t) { t.Show("Vehicle_PlayingButtons", false), t.Show(object::PetrolfullingPanel); }},
        {"petrol, not enough cash",
         [](L& t) { t.Show("PetrolFillingButtons", false), t.Show("PetrolpumpNotEnoughCash"); }},
        {"paused",
         [](L& t) {
           t.Show(object::PetrolfullingPanel, false), t.Show("Vehicle_PlayingButtons");
           t.Click("Pause");
         }},
        {"level complete", [](L& t) { t.Click("Resume"), t.Show(object::LevelCompletePanel); }}}},
      {GameplayScene::kName,
       [](L& t) { t.menu.store.SetInt(keys::SELECTEDLEVEL, 5); },
       {{"drone level opening", Nothing},
        {"in the SUV", [](L& t) { t.EndOpeningList(), t.GetIn(), t.Drive(), t.EngineRunning(); }},
        {"flying the drone", [](L& t) { t.Launch(); }}}},
      {GameplayScene::kName,
       [](L& t) { t.menu.store.SetInt(keys::SELECTEDLEVEL, 3); },
       {{"transport opening", Nothing},
        {"transport on foot", [](L& t) { t.EndOpeningList(); }},
        {"transport driving", [](L& t) { t.GetIn(), t.Drive(), t.EngineRunning(); }}}},
  };
}

TEST_P(ScreenLayoutCase, ControlsNeitherOverlapNorLieUnderTheBanner) {
  const SceneCase c = Cases()[static_cast<size_t>(GetParam())];
  c.before(*this);
  Start(c.scene);
  for (const Screen& s : c.screens) {
    s.show(*this);
    for (BannerPosition position : {BannerPosition::Bottom, BannerPosition::Top}) {
      ShowBanner(position);
      CheckScreen(std::string(c.scene) + " / " + s.name +
                  (position == BannerPosition::Top ? " (banner at the top)" : " (banner at the bottom)"));
    }
  }
  if (std::string(c.scene) != kSplashSceneName) {
    EXPECT_GT(checked, 0u) << "some control was looked at";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenLayoutCase,
                         ::testing::Range(0, static_cast<int>(ScreenLayoutCase::Cases().size())));

}  // namespace

// The reserve follows the banner: taken when it is asked for, given back when it is removed.
TEST_F(ScreenLayout, TheBannersStripIsKeptOnlyWhileThereIsABanner) {
  Start(scene::MainMenu);
  ScreenReserve& reserve = ScreenReserve::Of(world());
  EXPECT_FLOAT_EQ(reserve.bottom, 50.0f) << "the menu asked for the banner at the bottom";
  EXPECT_FLOAT_EQ(reserve.top, 0.0f);
  ShowBanner(BannerPosition::Top);
  EXPECT_FLOAT_EQ(reserve.top, 50.0f);
  EXPECT_FLOAT_EQ(reserve.bottom, 0.0f);
  AdsManager::instance->DestroyBannerAd();
  EXPECT_FLOAT_EQ(reserve.top, 0.0f);
  EXPECT_FLOAT_EQ(reserve.bottom, 0.0f);
}
