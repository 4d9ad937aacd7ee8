#pragma once
// A rewarded video of the advertising service. Shown full-screen for the video's length in
// unscaled time; closing it with `CloseAd` after that reports the reward, closing earlier
// reports only the close.

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_request.h"
#include "platform/services/advert_reward.h"
#include "platform/services/house_ad.h"

namespace furrow {

class HouseAdView;

class AdvertRewarded : public std::enable_shared_from_this<AdvertRewarded> {
 public:
  AdvertRewarded(std::shared_ptr<AdvertContext> context, std::string unitId);
  ~AdvertRewarded();

  /// Raised on the main thread when the load has finished.
  AdvertEvent<> OnAdLoaded;
  /// Raised when the shown video is closed (after OnUserEarnedReward when it was watched).
  AdvertEvent<> OnAdClosed;
  /// Raised when the video was watched to the end and closed.
  AdvertEvent<const AdvertReward&> OnUserEarnedReward;

  void LoadAd(const AdvertRequest& request);
  bool IsLoaded() const { return loaded_ && !used_; }
  /// Shows the loaded video; nothing when not loaded or already shown.
  void Show();
  void Destroy();

  const std::string& unitId() const { return unitId_; }
  bool isShowing() const;
  /// The screen while shown.
  HouseAdView* view() const;

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string unitId_;
  HouseAd ad_;
  AdvertReward reward_;
  bool loaded_ = false;
  bool used_ = false;
  bool destroyed_ = false;
  Ref<HouseAdView> view_;
};

}  // namespace furrow
