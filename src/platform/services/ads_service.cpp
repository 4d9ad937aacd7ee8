/*
 * Creates ad objects that share one AdvertContext with the service, and runs their worker's
 * reports on the main thread in BeginFrame. Added must come before a banner can show, since it
 * gives the context its world and the worker its clock.
 */
#include "platform/services/ads_service.h"

#include "platform/core/world.h"

namespace furrow {

AdsService::AdsService(AdvertServiceConfig config, Diagnostics& diagnostics)
    : context_(std::make_shared<AdvertContext>(std::move(config), diagnostics)) {}

// Ad objects may still hold the context, so dropping context_ alone might leave the worker
// running.
AdsService::~AdsService() { context_->worker->Discard(); }

AdsService* AdsService::Get(World& world) { return world.GetSystem<AdsService>(); }

void AdsService::Initialize(std::function<void()> onComplete) {
  ++initializeCount_;
  // The job only returns the callback as its report, so it waits out the load delay and then runs
  // in a BeginFrame, never inside this call.
  context_->worker->Post([done = std::move(onComplete)]() -> AdvertWorker::Report { return done; });
}

void AdsService::Initialize(const std::string& appId) {
  ++initializeCount_;
  appId_ = appId;
}

std::shared_ptr<AdvertBannerView> AdsService::CreateBannerView(const std::string& unitId, AdvertSize size,
                                                               AdvertPosition position) {
  return std::make_shared<AdvertBannerView>(context_, unitId, size, position);
}

std::shared_ptr<AdvertInterstitial> AdsService::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<AdvertInterstitial>(context_, unitId);
}

std::shared_ptr<AdvertRewarded> AdsService::CreateRewarded(const std::string& unitId) {
  return std::make_shared<AdvertRewarded>(context_, unitId);
}

std::shared_ptr<NativeAdLoader> AdsService::CreateNativeAdLoader(const std::string& unitId, bool unified) {
  return std::make_shared<NativeAdLoader>(context_, unitId, unified);
}

void AdsService::BeginFrame(World& /*world*/) { context_->worker->Drain(); }

void AdsService::Added(World& world) {
  context_->world = &world;
  context_->worker->UseClock(world.time());
}

}  // namespace furrow
