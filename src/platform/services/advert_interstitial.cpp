#include "platform/services/advert_interstitial.h"

#include "platform/core/world.h"
#include "platform/services/house_ad_view.h"

namespace furrow {

AdvertInterstitial::AdvertInterstitial(std::shared_ptr<AdvertContext> context, std::string unitId)
    : context_(std::move(context)), unitId_(std::move(unitId)) {}

AdvertInterstitial::~AdvertInterstitial() {
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

void AdvertInterstitial::LoadAd(const AdvertRequest& /*request*/) {
  if (destroyed_) return;
  std::weak_ptr<AdvertInterstitial> self = weak_from_this();
  auto catalog = context_->catalog;
  const size_t index = context_->TakeAdIndex();
  context_->worker->Post([self, catalog, index]() -> AdvertWorker::Report {
    if (!catalog) return {};
    HouseAd ad = catalog->Pick(index);
    return [self, ad = std::move(ad)] {
      auto me = self.lock();
      if (!me || me->destroyed_) return;
      me->ad_ = ad;
      me->loaded_ = true;
      me->used_ = false;
      me->OnAdLoaded.Raise();
    };
  });
}

void AdvertInterstitial::Show() {
  if (!IsLoaded() || destroyed_) return;
  World* world = context_->world;
  if (!world) return;
  used_ = true;
  std::weak_ptr<AdvertInterstitial> self = weak_from_this();
  view_ = HouseAdView::OpenFullScreen(*world, ad_, HouseAdView::Kind::Interstitial, 0, "", [self](bool) {
    if (auto me = self.lock()) {
      me->view_ = nullptr;
      me->OnAdClosed.Raise();
    }
  });
}

void AdvertInterstitial::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

bool AdvertInterstitial::isShowing() const { return static_cast<bool>(view_); }

HouseAdView* AdvertInterstitial::view() const { return view_.Get(); }

}  // namespace furrow
