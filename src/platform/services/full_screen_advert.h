#pragma once
// One full-screen house ad of the advertising service: loads on the worker, shows over the screen
// until its close button `CloseAd` is pressed, and shows once (after the close, load a new one).
// The interstitial and the rewarded video are this with their own screen and what their close
// reports.

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_request.h"
#include "platform/services/house_ad.h"
#include "platform/services/house_ad_view.h"

namespace furrow {

class FullScreenAdvert : public std::enable_shared_from_this<FullScreenAdvert> {
 public:
  virtual ~FullScreenAdvert();
  FullScreenAdvert(const FullScreenAdvert&) = delete;
  FullScreenAdvert& operator=(const FullScreenAdvert&) = delete;

  /// Raised on the main thread when the load has finished.
  AdvertEvent<> OnAdLoaded;
  /// Raised when the shown ad is closed.
  AdvertEvent<> OnAdClosed;

  /// Starts a load.
  void LoadAd(const AdvertRequest& request);
  /// Loaded and not yet shown.
  bool IsLoaded() const { return loaded_ && !used_; }
  /// Shows the loaded ad full-screen; nothing when not loaded or already shown.
  void Show();
  /// Closes it if shown and forgets any load still running.
  void Destroy();

  const std::string& unitId() const { return unitId_; }
  bool isShowing() const;
  /// The screen while shown.
  HouseAdView* view() const;

 protected:
  /// A video runs for the config's video length; any other kind until it is closed.
  FullScreenAdvert(std::shared_ptr<AdvertContext> context, std::string unitId, HouseAdView::Kind kind);

  /// An ad from `catalog` arrived (main thread), before it counts as loaded.
  virtual void Delivered(const HouseAdCatalog& /*catalog*/) {}
  /// The shown ad was closed, `watched` when it ran to its end; before OnAdClosed.
  virtual void Closed(bool /*watched*/) {}

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string unitId_;
  HouseAdView::Kind kind_;
  HouseAd ad_;
  bool loaded_ = false;
  bool used_ = false;
  bool destroyed_ = false;
  Ref<HouseAdView> view_;
};

}  // namespace furrow
