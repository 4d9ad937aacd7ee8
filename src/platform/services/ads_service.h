#pragma once
// The advertising service with banner, interstitial, rewarded and native formats, offline: every
// format loads one of our own house ads after a short delay on a worker thread, and reports on
// the main thread when the frame begins. Lives as long as its World, so it spans scene loads.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/world_system.h"
#include "platform/services/advert_banner_view.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_interstitial.h"
#include "platform/services/advert_rewarded.h"
#include "platform/services/advert_service_config.h"
#include "platform/services/native_ad_loader.h"

namespace furrow {

class World;

class AdsService : public WorldSystem {
 public:
  /// A bad house ads file is reported to `diagnostics` (which must outlive the service).
  explicit AdsService(AdvertServiceConfig config, Diagnostics& diagnostics = Diagnostics::Stderr());

  /// Drops the loads still under way: nothing is delivered once the service has gone.
  ~AdsService() override;

  /// The service of `world`, or nullptr.
  static AdsService* Get(World& world);

  /// Starts the service; `onComplete` runs on the main thread once it is ready.
  void Initialize(std::function<void()> onComplete);
  /// Starts the service for an application identifier.
  void Initialize(const std::string& appId);

  std::shared_ptr<AdvertBannerView> CreateBannerView(const std::string& unitId, AdvertSize size,
                                                     AdvertPosition position);
  std::shared_ptr<AdvertInterstitial> CreateInterstitial(const std::string& unitId);
  std::shared_ptr<AdvertRewarded> CreateRewarded(const std::string& unitId);
  /// A loader of native ads; `unified` asks for unified native ads.
  std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId, bool unified = true);

  /// The last application identifier given to Initialize (empty before).
  const std::string& appId() const { return appId_; }
  /// How often Initialize was called.
  int initializeCount() const { return initializeCount_; }
  /// The worker (tests wait on it).
  AdvertWorker& worker() { return *context_->worker; }
  const AdvertServiceConfig& config() const { return context_->config; }

  /// Delivers the reports that have arrived.
  void BeginFrame(World& world) override;
  void Added(World& world) override;

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string appId_;
  int initializeCount_ = 0;
};

}  // namespace furrow
