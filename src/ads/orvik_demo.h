#pragma once
// The advertising test panel: every operation of the advertising manager on a button.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace furrow {

class Orvik_Demo : public Behaviour {
 public:
  /// A native-ad panel; its controller loads a new ad each time it is shown.
  Ref<GameObject> NativeAdObject;

  void PlayBannerAd();
  void RemoveBannerAd();
  void PlayInterstitialAd();
  void PlayRewardedVideoAd();
  void PlayVideoServiceAd();
  void PlayVideoServiceRewardedAd();
  /// Shows NativeAdObject when hidden, hides it when shown.
  void PlayNativeAd();
};

}  // namespace furrow
