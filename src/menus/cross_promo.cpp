#include "menus/cross_promo.h"

#include "platform/core/game_object.h"
#include "platform/services/cross_promo_view.h"

namespace furrow {

void CrossPromo::Start() {
  gameObject()->DontDestroyOnLoad();
  instance = this;
}

void CrossPromo::Interstitial() {
  CrossPromoView& view = CrossPromoView::instance();
  view.SetPromotionsFile(FURROW_DATA_DIR "/house_ads.json");
  view.ShowAsInterstitial();
}

}  // namespace furrow
