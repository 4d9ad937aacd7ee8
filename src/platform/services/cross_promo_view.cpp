/*
 * Shows one house ad at a time, full-screen. The catalog is read on the first show and kept for
 * later ones. The callback handed to the view clears view_, which lets the next show through.
 */
#include "platform/services/cross_promo_view.h"

#include <string>

#include "platform/core/world.h"
#include "platform/services/house_ad_catalog.h"
#include "platform/services/house_ad_view.h"
#include "platform/services/settings_file_error.h"

namespace furrow {

CrossPromoView& CrossPromoView::Of(const World& world) { return world.Local<CrossPromoView>(); }

void CrossPromoView::SetPromotionsFile(std::filesystem::path file) {
  // The same path keeps the loaded catalog; only a different one forces a new read.
  if (file != file_) catalog_.reset();
  file_ = std::move(file);
}

void CrossPromoView::ShowAsInterstitial(World& world) {
  if (view_) return;
  if (!catalog_) {
    // A failed read leaves catalog_ null, so the next show tries the file again.
    try {
      catalog_ = HouseAdCatalog::Load(file_);
    } catch (const SettingsFileError& e) {
      diagnostics_->Report(std::string("cross promotion: ") + e.what());
      return;
    }
  }
  view_ = HouseAdView::OpenFullScreen(world, catalog_->Pick(static_cast<size_t>(shown_)),
                                      HouseAdView::Kind::Interstitial, 0, "", [this](bool) { view_ = nullptr; });
  ++shown_;
}

void CrossPromoView::Close() {
  if (HouseAdView* v = view_.Get()) v->Close();
}

bool CrossPromoView::isShowing() const { return static_cast<bool>(view_); }

HouseAdView* CrossPromoView::view() const { return view_.Get(); }

}  // namespace furrow
