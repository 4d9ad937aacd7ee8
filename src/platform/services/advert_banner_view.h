#pragma once
// A banner of the advertising service: loads on the worker, and once shown stays on screen (over
// every scene, through loads) until destroyed.

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_position.h"
#include "platform/services/advert_request.h"
#include "platform/services/advert_size.h"
#include "platform/services/house_ad.h"

namespace furrow {

class AdvertBannerView : public std::enable_shared_from_this<AdvertBannerView> {
 public:
  AdvertBannerView(std::shared_ptr<AdvertContext> context, std::string unitId, AdvertSize size,
                   AdvertPosition position);
  /// Removes the banner from the screen.
  ~AdvertBannerView();

  /// Raised on the main thread when the load has finished.
  AdvertEvent<> OnAdLoaded;

  /// Starts a load; OnAdLoaded follows after the service's delay.
  void LoadAd(const AdvertRequest& request);
  /// Puts the loaded banner on screen (nothing before it has loaded).
  void Show();
  /// Takes it off screen; Show brings it back.
  void Hide();
  /// Removes it for good; a load still running is forgotten.
  void Destroy();

  const std::string& unitId() const { return unitId_; }
  AdvertPosition position() const { return position_; }
  AdvertSize size() const { return size_; }
  bool isLoaded() const { return loaded_; }
  bool isDestroyed() const { return destroyed_; }
  /// The banner's screen object while shown.
  GameObject* screenObject() const { return object_.Get(); }

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string unitId_;
  AdvertSize size_;
  AdvertPosition position_;
  HouseAd ad_;
  bool loaded_ = false;
  bool destroyed_ = false;
  Ref<GameObject> object_;
};

}  // namespace furrow
