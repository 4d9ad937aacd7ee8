/*
 * Plays full-screen house videos and tracks which placements may be shown. Initialize and each
 * closed video post a job to the context's worker, and the report that job returns changes state
 * only when BeginFrame drains it. Added has to run before Show can open anything, because it
 * stores the world the view is created in.
 */
#include "platform/services/video_ad_service.h"

#include "platform/core/world.h"
#include "platform/services/house_ad_view.h"

namespace furrow {

VideoAdService::VideoAdService(AdvertServiceConfig config, Diagnostics& diagnostics)
    : context_(std::make_shared<AdvertContext>(std::move(config), diagnostics)) {}

// Its jobs reach back to the service itself: the thread stops before the service goes.
VideoAdService::~VideoAdService() { context_->worker->Discard(); }

VideoAdService* VideoAdService::Get(World& world) { return world.GetSystem<VideoAdService>(); }

void VideoAdService::Initialize(const std::string& gameId, bool testMode) {
  ++initializeCount_;
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = false;
  reloading_.clear();
  const int generation = ++generation_;
  // Without a catalog the job returns no report, so initialized_ stays false and IsReady stops
  // Show before it dereferences the catalog.
  const bool haveAds = static_cast<bool>(context_->catalog);
  // Reports run in this service's BeginFrame, so `this` is alive when they do.
  context_->worker->Post([this, generation, haveAds]() -> AdvertWorker::Report {
    if (!haveAds) return {};
    return [this, generation] {
      if (generation == generation_) initialized_ = true;
    };
  });
}

bool VideoAdService::IsReady(const std::string& placement) const {
  return initialized_ && !view_ && !reloading_.contains(placement);
}

void VideoAdService::Show(const std::string& placement) {
  if (!IsReady(placement)) return;
  World* world = context_->world;
  if (!world) return;
  ++showCount_;
  lastShown_ = placement;
  reloading_.insert(placement);
  const HouseAd& ad = context_->catalog->Pick(context_->TakeAdIndex());
  const int generation = generation_;
  view_ = HouseAdView::OpenFullScreen(
      *world, ad, HouseAdView::Kind::Video, context_->config.videoSeconds, testMode_ ? "Test ad" : "",
      [this, placement, generation](bool watched) {
        // Cleared before OnFinish is raised, so a handler can already show another ready
        // placement.
        view_ = nullptr;
        // The placement loads its next video in the background.
        context_->worker->Post([this, placement, generation]() -> AdvertWorker::Report {
          return [this, placement, generation] {
            // Suppose a placement closes in generation 1, then Initialize empties reloading_ and
            // the placement is shown again in generation 2: the late report from 1 must not erase
            // the newer entry.
            if (generation == generation_) reloading_.erase(placement);
          };
        });
        OnFinish.Raise(placement, watched ? Result::Completed : Result::Skipped);
      });
}

bool VideoAdService::isShowing() const { return static_cast<bool>(view_); }

HouseAdView* VideoAdService::view() const { return view_.Get(); }

void VideoAdService::BeginFrame(World& /*world*/) { context_->worker->Drain(); }

void VideoAdService::Added(World& world) {
  context_->world = &world;
  context_->worker->UseClock(world.time());
}

}  // namespace furrow
