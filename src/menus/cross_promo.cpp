#include "menus/cross_promo.h"

#include "platform/core/game_object.h"
#include "platform/services/cross_promo_view.h"
#include "platform/services/data_folder.h"

namespace furrow {

// From creation on: the menu's promotions button may be pressed before anything has started.
void CrossPromo::Awake() { instance = this; }

void CrossPromo::Start() {
  gameObject()->DontDestroyOnLoad();
  instance = this;
}

void CrossPromo::Interstitial() {
  CrossPromoView& view = CrossPromoView::Of(world());
  view.SetPromotionsFile(DataFolder::File("house_ads.json"));
  view.ShowAsInterstitial(world());
}

}  // namespace furrow
