#pragma once
// A full-screen interstitial of the advertising service. Loads on the worker; Show puts a house
// ad over the screen until its close button `CloseAd` is pressed. One ad shows once: after it
// is closed, load a new one.

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_request.h"
#include "platform/services/house_ad.h"

namespace furrow {

class HouseAdView;

class AdvertInterstitial : public std::enable_shared_from_this<AdvertInterstitial> {
 public:
  AdvertInterstitial(std::shared_ptr<AdvertContext> context, std::string unitId);
  ~AdvertInterstitial();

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

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string unitId_;
  HouseAd ad_;
  bool loaded_ = false;
  bool used_ = false;
  bool destroyed_ = false;
  Ref<HouseAdView> view_;
};

}  // namespace furrow
