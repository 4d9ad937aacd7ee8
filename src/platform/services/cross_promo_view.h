#pragma once
// The cross-promotion client's full-screen promotion view. Offline it shows one of our house
// ads as an interstitial at once, closed by its `CloseAd` button.

#include <filesystem>
#include <memory>

#include "platform/core/ref.h"
#include "platform/services/diagnostics.h"

namespace furrow {

class HouseAdCatalog;
class World;
class HouseAdView;

class CrossPromoView {
 public:
  /// The world's one view, made on first use.
  static CrossPromoView& Of(const World& world);

  /// Where the promotions come from (data/house_ads.json); read at the next show.
  void SetPromotionsFile(std::filesystem::path file);
  /// Shows a promotion full-screen in the running world; nothing while one is shown, when no
  /// world runs, or when the promotions cannot be read (reported to the diagnostics).
  void ShowAsInterstitial(World& world);
  /// Where unreadable promotions are reported (stderr until given another; must outlive its use).
  void SetDiagnostics(Diagnostics& sink) { diagnostics_ = &sink; }
  /// Closes the promotion shown.
  void Close();

  bool isShowing() const;
  HouseAdView* view() const;
  /// Promotions shown so far.
  int shownCount() const { return shown_; }

 private:
  std::filesystem::path file_;
  Diagnostics* diagnostics_ = &Diagnostics::Stderr();
  std::shared_ptr<const HouseAdCatalog> catalog_;
  Ref<HouseAdView> view_;
  int shown_ = 0;
};

}  // namespace furrow
