#pragma once
// A full-screen interstitial of the advertising service: a house ad over the screen until its
// close button `CloseAd` is pressed.

#include <memory>
#include <string>

#include "platform/services/full_screen_advert.h"

namespace furrow {

class AdvertInterstitial : public FullScreenAdvert {
 public:
  AdvertInterstitial(std::shared_ptr<AdvertContext> context, std::string unitId);
};

}  // namespace furrow
