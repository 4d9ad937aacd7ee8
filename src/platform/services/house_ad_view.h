#pragma once
// The screen of a house advertisement: a full-screen panel (interstitial or video) or a strip at
// the top or bottom (banner). A full-screen one is closed by its button `CloseAd`; a video counts
// as watched once it has been shown for its length in unscaled time, so a paused game does not
// stop it.

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/services/advert_position.h"
#include "platform/services/house_ad.h"

namespace furrow {

class Text;
class World;

class HouseAdView : public Behaviour {
 public:
  enum class Kind { Interstitial, Video, Banner };
  /// Called once when the ad closes; `watched` is true when a video ran its full length
  /// (always true for an interstitial).
  using Closed = std::function<void(bool watched)>;

  /// Builds a full-screen ad as a top-level object that survives scene loads. `seconds` is a
  /// video's length; `label` is a small note such as "Test ad" (may be empty).
  static HouseAdView* OpenFullScreen(World& world, const HouseAd& ad, Kind kind, double seconds,
                                     const std::string& label, Closed onClosed);
  /// Builds a banner strip at the top or bottom, `height` reference pixels tall.
  static HouseAdView* OpenBanner(World& world, const HouseAd& ad, AdvertPosition position, float height);

  /// Closes the ad now (the `CloseAd` button does this), reports it and removes its object.
  void Close();
  /// Removes the ad without reporting a close (its owner went away).
  void Dismiss();

  Kind kind() const { return kind_; }
  /// Unscaled seconds shown so far.
  double elapsed() const { return elapsed_; }
  /// A video has run its full length (an interstitial always counts as watched).
  bool watched() const;
  const HouseAd& ad() const { return ad_; }

  /// Full-screen ads draw above the game's canvases, below the toast.
  static constexpr int kSortingOrder = 20000;

  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateCountdown();

  Kind kind_ = Kind::Interstitial;
  HouseAd ad_;
  double seconds_ = 0;
  double elapsed_ = 0;
  int shownCount_ = -1;
  bool closed_ = false;
  Closed onClosed_;
  Ref<Text> countdown_;
};

}  // namespace furrow
