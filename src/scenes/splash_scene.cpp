#include "scenes/splash_scene.h"

#include "menus/main_menu_settings_screen.h"
#include "menus/splash.h"
#include "menus/type_writer_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ui_builder.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

constexpr Color kBackground = Color::Bytes(58, 120, 52);
constexpr Color kSky = Color::Bytes(150, 205, 240);

}  // namespace

void BuildSplashScene(World& world) {
  if (auto* scenes = world.GetSystem<SceneManager>()) scenes->EnsureSurvivors();

  world.CreateObject("SplashCamera")->AddComponent<Camera>()->clearColor = kSky;
  UiBuilder::EventSystem(world);

  GameObject* canvas = UiBuilder::PictureCanvas(world, "SplashCanvas", 0);
  GameObject* picture = UiBuilder::Panel(canvas, "SplashPicture", UiRect::Fill(), kBackground);
  UiBuilder::Panel(picture, "SplashSun", UiRect::Centre({420, 220}, {140, 140}), Color::Bytes(255, 214, 64));
  UiBuilder::Panel(picture, "SplashField", UiRect::Span({0, 0}, {1, 0.35f}), Color::Bytes(120, 82, 44));
  UiBuilder::Label(picture, "SplashTitle", "FURROW", UiRect::Centre({0, 10}, {900, 120}), 96);
  // The subtitle types itself out while the splash holds.
  Text* subtitle = UiBuilder::Label(picture, "SplashSubtitle", "", UiRect::Centre({0, -60}, {900, 50}), 32);
  auto* typer = subtitle->gameObject()->AddComponent<TypeWriterEffect>();
  typer->fullText = "Plough, sow and harvest";
  typer->delay = 0.05f;

  Slider* bar = UiBuilder::Slider(picture, "sliderBar", UiRect::At({0.5f, 0}, {0, 90}, {700, 24}), 0, 1, 0);
  bar->gameObject()->SetActive(false);
  Text* percent = UiBuilder::Label(picture, "loadingText", "", UiRect::At({0.5f, 0}, {0, 130}, {300, 40}), 28);

  auto* splash = world.CreateObject(scene::Splash)->AddComponent<Splash>();
  splash->LoadingSceneName = scene::MainMenu;
  splash->loadingText = percent;
  splash->sliderBar = bar;
  // The saved settings take effect once a launch, here; later, the settings panel's own
  // controller restores them when the player opens it, so a choice made for this run in the main
  // menu lasts through the scene loads.
  world.CreateObject("LaunchSettings")->AddComponent<MainMenu_SettingsScreen>();
}

}  // namespace furrow
