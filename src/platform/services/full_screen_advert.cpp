/*
 * Carries one ad through loading, showing and closing. LoadAd posts a job that picks the ad and
 * returns a second step, which stores it and raises OnAdLoaded; Show then opens it, and the close
 * callback raises OnAdClosed. Both callbacks hold only a weak pointer, so neither keeps the advert
 * alive. Destroy is final, since destroyed_ is never cleared.
 */
#include "platform/services/full_screen_advert.h"

#include <utility>

#include "platform/core/world.h"

namespace furrow {

FullScreenAdvert::FullScreenAdvert(std::shared_ptr<AdvertContext> context, std::string unitId, HouseAdView::Kind kind)
    : context_(std::move(context)), unitId_(std::move(unitId)), kind_(kind) {}

FullScreenAdvert::~FullScreenAdvert() {
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

void FullScreenAdvert::LoadAd(const AdvertRequest& /*request*/) {
  if (destroyed_) return;
  // The advert must be owned by a shared_ptr, or this pointer is empty and the load is never
  // delivered.
  std::weak_ptr<FullScreenAdvert> self = weak_from_this();
  auto catalog = context_->catalog;
  // Taken here, not in the job, so indexes follow the order of the LoadAd calls.
  const size_t index = context_->TakeAdIndex();
  context_->worker->Post([self, catalog, index]() -> AdvertWorker::Report {
    if (!catalog) return {};
    HouseAd ad = catalog->Pick(index);
    return [self, catalog, ad = std::move(ad)] {
      auto me = self.lock();
      if (!me || me->destroyed_) return;
      me->ad_ = ad;
      // Runs before loaded_ is set and listeners are told, so a subclass has its data ready when
      // they act.
      me->Delivered(*catalog);
      me->loaded_ = true;
      me->used_ = false;
      me->OnAdLoaded.Raise();
    };
  });
}

void FullScreenAdvert::Show() {
  if (!IsLoaded() || destroyed_) return;
  World* world = context_->world;
  if (!world) return;
  used_ = true;
  const double seconds = kind_ == HouseAdView::Kind::Video ? context_->config.videoSeconds : 0.0;
  std::weak_ptr<FullScreenAdvert> self = weak_from_this();
  view_ = HouseAdView::OpenFullScreen(*world, ad_, kind_, seconds, "", [self](bool watched) {
    auto me = self.lock();
    if (!me) return;
    // Cleared before Closed and OnAdClosed, so their handlers find the ad no longer showing.
    me->view_ = nullptr;
    me->Closed(watched);
    me->OnAdClosed.Raise();
  });
}

void FullScreenAdvert::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

bool FullScreenAdvert::isShowing() const { return static_cast<bool>(view_); }

HouseAdView* FullScreenAdvert::view() const { return view_.Get(); }

}  // namespace furrow
