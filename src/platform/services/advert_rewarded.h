#pragma once
// A rewarded video of the advertising service. Shown full-screen for the video's length in
// unscaled time; closing it with `CloseAd` after that reports the reward, closing earlier
// reports only the close.

#include <memory>
#include <string>

#include "platform/services/advert_event.h"
#include "platform/services/advert_reward.h"
#include "platform/services/full_screen_advert.h"

namespace furrow {

class AdvertRewarded : public FullScreenAdvert {
 public:
  AdvertRewarded(std::shared_ptr<AdvertContext> context, std::string unitId);

  /// Raised when the video was watched to the end and closed, before OnAdClosed.
  AdvertEvent<const AdvertReward&> OnUserEarnedReward;

 protected:
  void Delivered(const HouseAdCatalog& catalog) override;
  void Closed(bool watched) override;

 private:
  AdvertReward reward_;
};

}  // namespace furrow
