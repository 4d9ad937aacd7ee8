/*
 * Builds a FullScreenAdvert of the Video kind that copies the catalog's reward in Delivered and
 * raises it in Closed only if the video was watched.
 */
#include "platform/services/advert_rewarded.h"

#include <utility>

namespace furrow {

AdvertRewarded::AdvertRewarded(std::shared_ptr<AdvertContext> context, std::string unitId)
    : FullScreenAdvert(std::move(context), std::move(unitId), HouseAdView::Kind::Video) {}

void AdvertRewarded::Delivered(const HouseAdCatalog& catalog) {
  reward_ = AdvertReward{catalog.rewardAmount(), catalog.rewardType()};
}

void AdvertRewarded::Closed(bool watched) {
  if (watched) OnUserEarnedReward.Raise(reward_);
}

}  // namespace furrow
