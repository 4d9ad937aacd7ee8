#include "platform/services/advert_rewarded.h"

#include "platform/core/world.h"
#include "platform/services/house_ad_view.h"

namespace furrow {

AdvertRewarded::AdvertRewarded(std::shared_ptr<AdvertContext> context, std::string unitId)
    : context_(std::move(context)), unitId_(std::move(unitId)) {}

AdvertRewarded::~AdvertRewarded() {
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

void AdvertRewarded::LoadAd(const AdvertRequest& /*request*/) {
  if (destroyed_) return;
  std::weak_ptr<AdvertRewarded> self = weak_from_this();
  auto catalog = context_->catalog;
  const size_t index = context_->TakeAdIndex();
  context_->worker->Post([self, catalog, index]() -> AdvertWorker::Report {
    if (!catalog) return {};
    HouseAd ad = catalog->Pick(index);
    AdvertReward reward{catalog->rewardAmount(), catalog->rewardType()};
    return [self, ad = std::move(ad), reward = std::move(reward)] {
      auto me = self.lock();
      if (!me || me->destroyed_) return;
      me->ad_ = ad;
      me->reward_ = reward;
      me->loaded_ = true;
      me->used_ = false;
      me->OnAdLoaded.Raise();
    };
  });
}

void AdvertRewarded::Show() {
  if (!IsLoaded() || destroyed_) return;
  World* world = context_->world;
  if (!world) return;
  used_ = true;
  std::weak_ptr<AdvertRewarded> self = weak_from_this();
  view_ = HouseAdView::OpenFullScreen(*world, ad_, HouseAdView::Kind::Video, context_->config.videoSeconds, "",
                                      [self](bool watched) {
                                        auto me = self.lock();
                                        if (!me) return;
                                        me->view_ = nullptr;
                                        if (watched) me->OnUserEarnedReward.Raise(me->reward_);
                                        me->OnAdClosed.Raise();
                                      });
}

void AdvertRewarded::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (HouseAdView* v = view_.Get()) {
    view_ = nullptr;
    v->Dismiss();
  }
}

bool AdvertRewarded::isShowing() const { return static_cast<bool>(view_); }

HouseAdView* AdvertRewarded::view() const { return view_.Get(); }

}  // namespace furrow
