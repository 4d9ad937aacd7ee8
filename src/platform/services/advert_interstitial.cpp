/*
 * Builds a FullScreenAdvert of the Interstitial kind and adds no behaviour of its own.
 */
#include "platform/services/advert_interstitial.h"

#include <utility>

namespace furrow {

AdvertInterstitial::AdvertInterstitial(std::shared_ptr<AdvertContext> context, std::string unitId)
    : FullScreenAdvert(std::move(context), std::move(unitId), HouseAdView::Kind::Interstitial) {}

}  // namespace furrow
