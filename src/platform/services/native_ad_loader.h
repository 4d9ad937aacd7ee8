#pragma once
// Loads native ads for one unit identifier. Each load delivers one ad through
// OnUnifiedNativeAdLoaded on the main thread; the loader keeps itself alive until then, so a
// caller may drop it right after LoadAd.

#include <memory>
#include <string>

#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_request.h"
#include "platform/services/native_ad_content.h"

namespace furrow {

class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
 public:
  /// `unified`: ask for unified native ads (the only kind the house service delivers).
  NativeAdLoader(std::shared_ptr<AdvertContext> context, std::string unitId, bool unified);

  /// Raised with the delivered ad.
  AdvertEvent<std::shared_ptr<NativeAdContent>> OnUnifiedNativeAdLoaded;

  /// Starts one load.
  void LoadAd(const AdvertRequest& request);

  const std::string& unitId() const { return unitId_; }
  bool unified() const { return unified_; }

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string unitId_;
  bool unified_;
};

}  // namespace furrow
