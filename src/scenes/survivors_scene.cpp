#include "scenes/survivors_scene.h"

#include "ads/ads_manager.h"
#include "ads/analytics_manager.h"
#include "menus/cross_promo.h"
#include "menus/dont_destroy.h"
#include "menus/menu_music.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/layout_minimum.h"
#include "scenes/ui_builder.h"
#include "vocabulary/names.h"

namespace furrow {

void BuildSurvivors(World& world) {
  // The toast and the adverts the engine puts up scale as the screens do.
  LayoutMinimum::Of(world).size = UiBuilder::kMinimumSize;

  GameObject* ads = world.CreateObject("AdsManager");
  auto* manager = ads->AddComponent<AdsManager>();
  // Offline the services show our own house ads; the real identifiers come from the settings.
  manager->TestAds = false;
  manager->bannerposition = BannerPosition::Bottom;
  ads->DontDestroyOnLoad();

  // Any scene reaches the analytics through its instance: the level reports its start and end.
  GameObject* analytics = world.CreateObject("AnalyticsManager");
  analytics->AddComponent<AnalyticsManager>();
  analytics->DontDestroyOnLoad();

  GameObject* promo = world.CreateObject("CrossPromo");
  promo->AddComponent<CrossPromo>();
  promo->DontDestroyOnLoad();

  // The menu music plays on across the menu scenes instead of restarting at every load, and
  // rests while a level plays its own.
  GameObject* keeper = world.CreateObject("DontDestroy");
  keeper->AddComponent<DontDestroy>();
  AudioSource* music = UiBuilder::Sound(world, keeper, "MenuMusic", UiBuilder::Tone(world, "menu_music", 196.0f, 2.0f));
  music->loop = true;
  music->volume = 0.3f;
  music->playOnAwake = false;  // MenuMusic starts it in the first menu scene
  auto* follow = keeper->AddComponent<MenuMusic>();
  follow->music = music;
  follow->playsIn = {scene::Splash, scene::MainMenu, scene::LevelSelection, scene::Garage};
  keeper->DontDestroyOnLoad();
}

}  // namespace furrow
