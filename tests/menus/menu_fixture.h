#pragma once
// The smallest world the menu screens run in: a memory store, app services that only record
// links and quality, the scene loader, and an advertising manager whose services load at once.

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/local_app_services.h"
#include "platform/services/video_ad_service.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "platform/vehicle/vehicle_control_settings.h"

namespace furrow::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class MenuWorld {
 public:
  MenuWorld() {
    world.SetStore(&store);
    world.SetAppServices(&app);
    AdvertServiceConfig c;
    c.houseAdsFile = FURROW_DATA_DIR "/house_ads.json";
    c.loadDelaySeconds = 0;
    ads = &world.AddSystem<AdsService>(c);
    video = &world.AddSystem<VideoAdService>(c);
  }

  /// The scene's loader with its (hidden) panel, started.
  LoadingManager* AddLoader() {
    GameObject* o = world.CreateObject("LoadingManager");
    o->SetActive(false);
    GameObject* panel = world.CreateObject("LoadingPanel");
    panel->SetActive(false);
    loader = o->AddComponent<LoadingManager>();
    loader->LoadingPanel = panel;
    o->SetActive(true);
    world.Tick(kFrame);
    return loader;
  }
  /// A started advertising manager.
  AdsManager* AddAds() {
    adsManager = world.CreateObject("AdsManager")->AddComponent<AdsManager>();
    world.Tick(kFrame);
    return adsManager;
  }
  /// An object for a scene field, named after it.
  GameObject* Object(const char* name, bool active = true) {
    GameObject* o = world.CreateObject(name);
    o->SetActive(active);
    return o;
  }
  /// Lets every ad load finish and delivers the reports.
  void Settle() {
    ads->worker().WaitIdle();
    video->worker().WaitIdle();
    world.Tick(kFrame);
  }
  std::string ToastText() const {
    Toast* t = Toast::instance.Get();
    return t && t->visible() ? std::string(t->text()) : std::string();
  }
  /// The scene the loader was last asked for ("" when none).
  std::string RequestedScene() const { return loader ? loader->SceneName : std::string(); }

  // The store and the services outlive the world, so its teardown may still reach them.
  MemoryStore store;
  LocalAppServices app{false, "org.furrow.test"};
  World world;
  AdsService* ads = nullptr;
  VideoAdService* video = nullptr;
  LoadingManager* loader = nullptr;
  AdsManager* adsManager = nullptr;
};

}  // namespace furrow::testing
