/*
 * Turns button presses on a test panel into single calls on the shared ad manager, which is looked
 * up again at each press, so a press does nothing while no manager exists. The native-ad press
 * instead flips the panel object's own active flag.
 */
#include "ads/orvik_demo.h"

#include "ads/ads_manager.h"

namespace furrow {

void Orvik_Demo::PlayBannerAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->ShowBannerAd();
}

void Orvik_Demo::RemoveBannerAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->DestroyBannerAd();
}

void Orvik_Demo::PlayInterstitialAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->ShowInterstitialAd();
}

void Orvik_Demo::PlayRewardedVideoAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->ShowAdmobRewardedVideo();
}

void Orvik_Demo::PlayVideoServiceAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->ShowVideoAd();
}

void Orvik_Demo::PlayVideoServiceRewardedAd() {
  if (AdsManager* m = AdsManager::instance.Get()) m->ShowVideoServiceRewardedVideoAd();
}

void Orvik_Demo::PlayNativeAd() {
  if (GameObject* o = NativeAdObject.Get()) o->SetActive(!o->activeSelf());
}

}  // namespace furrow
