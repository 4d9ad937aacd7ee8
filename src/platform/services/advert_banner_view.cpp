/*
 * Loads a house ad through the shared worker and keeps it until Show opens a view for it. LoadAd's
 * job picks the ad, and its report stores it on the main thread. Show does nothing until that
 * report has run.
 */
#include "platform/services/advert_banner_view.h"

#include "platform/core/world.h"
#include "platform/services/house_ad_view.h"

namespace furrow {

AdvertBannerView::AdvertBannerView(std::shared_ptr<AdvertContext> context, std::string unitId, AdvertSize size,
                                   AdvertPosition position)
    : context_(std::move(context)), unitId_(std::move(unitId)), size_(size), position_(position) {}

AdvertBannerView::~AdvertBannerView() { Hide(); }

void AdvertBannerView::LoadAd(const AdvertRequest& /*request*/) {
  if (destroyed_) return;
  // A weak reference lets the banner go while its load is still running; the report then finds
  // nothing to lock.
  std::weak_ptr<AdvertBannerView> self = weak_from_this();
  auto catalog = context_->catalog;
  // Taken here and not in the job, because the counter is unlocked and belongs to the main thread.
  const size_t index = context_->TakeAdIndex();
  context_->worker->Post([self, catalog, index]() -> AdvertWorker::Report {
    if (!catalog) return {};  // no house ads: the load fails and nothing is reported
    HouseAd ad = catalog->Pick(index);
    return [self, ad = std::move(ad)] {
      auto banner = self.lock();
      if (!banner || banner->destroyed_) return;
      banner->ad_ = ad;
      banner->loaded_ = true;
      banner->OnAdLoaded.Raise();
    };
  });
}

void AdvertBannerView::Show() {
  if (!loaded_ || destroyed_ || object_) return;
  World* world = context_->world;
  if (!world) return;
  HouseAdView* view = HouseAdView::OpenBanner(*world, ad_, position_, size_.height);
  object_ = view->gameObject();
}

void AdvertBannerView::Hide() {
  if (GameObject* o = object_.Get()) o->world().Destroy(o);
  object_ = nullptr;
}

// destroyed_ is never cleared, so later loads and shows return at once.
void AdvertBannerView::Destroy() {
  Hide();
  destroyed_ = true;
  loaded_ = false;
}

}  // namespace furrow
