#pragma once
// The smallest world the advertising code runs in: a memory store, app services that only record
// links, and both ad services with no load delay, so a test drives every report by ticking.

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/app_services.h"
#include "platform/services/local_app_services.h"
#include "platform/services/video_ad_service.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

namespace furrow::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline AdvertServiceConfig InstantConfig() {
  AdvertServiceConfig c;
  c.houseAdsFile = FURROW_DATA_DIR "/house_ads.json";
  c.loadDelaySeconds = 0;
  c.videoSeconds = 5.0;
  return c;
}

class AdsWorld {
 public:
  AdsWorld() {
    world.SetStore(&store);
    world.SetAppServices(&app);
    ads = &world.AddSystem<AdsService>(InstantConfig());
    video = &world.AddSystem<VideoAdService>(InstantConfig());
  }
  /// A started advertising manager.
  AdsManager* AddManager(bool testAds = false, BannerPosition position = BannerPosition::Top) {
    GameObject* o = world.CreateObject("AdsManager");
    AdsManager* m = o->AddComponent<AdsManager>();
    m->TestAds = testAds;
    m->bannerposition = position;
    world.Tick(kFrame);
    return m;
  }
  /// Lets every load finish and delivers the reports in the next frame.
  void Settle() {
    ads->worker().WaitIdle();
    video->worker().WaitIdle();
    world.Tick(kFrame);
  }
  /// Runs frames of real time (the game may be paused: ads count unscaled time).
  void RunFor(double seconds) {
    for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) world.Tick(kFrame);
  }
  /// Clicks the active button of that name; false when there is none.
  bool Click(const std::string& name) {
    Button* b = Button::Find(world, name);
    return b && b->Click();
  }
  /// The toast text now showing, or "" when none is visible.
  std::string ToastText() const {
    Toast* t = Toast::instance.Get();
    return t && t->visible() ? std::string(t->text()) : std::string();
  }
  bool Active(const std::string& name) const { return world.Find(name) != nullptr; }

  // The store and the services outlive the world, so its teardown may still reach them.
  MemoryStore store;
  LocalAppServices app{false, "org.furrow.test"};
  World world;
  AdsService* ads = nullptr;
  VideoAdService* video = nullptr;
};

}  // namespace furrow::testing
