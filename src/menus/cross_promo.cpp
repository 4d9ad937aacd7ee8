#include "menus/cross_promo.h"

#include "platform/core/game_object.h"
#include "platform/services/cross_promo_view.h"
#include "platform/services/data_folder.h"

namespace furrow {

void CrossPromo::Start() {
  gameObject()->DontDestroyOnLoad();
  instance = this;
}

void CrossPromo::Interstitial() {
  CrossPromoView& view = CrossPromoView::instance();
  view.SetPromotionsFile(DataFolder::File("house_ads.json"));
  view.ShowAsInterstitial();
}

}  // namespace furrow
