/*
 * Runs the native-ad panel of a loading screen: OnEnable hides the panel and requests an ad, the
 * delivery stores it, and Update shows it once the parent is active. The loading and filling are
 * NativeAd's static methods; the state is this class's own.
 */
#include "ads/native_ad_loading_screen.h"

#include "ads/ads_manager.h"
#include "ads/native_ad.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace furrow {

void NativeAd_LoadingScreen::OnEnable() {
  if (GameObject* p = adNativePanel.Get()) p->SetActive(false);
  if (AdsManager::instance) RequestNativeAd();
}

void NativeAd_LoadingScreen::RequestNativeAd() {
  NativeAd::LoadFor(this, AdRequestBuild(),
                    [this](std::shared_ptr<NativeAdContent> ad) { HandleOnUnifiedNativeAdLoaded(std::move(ad)); });
}

AdvertRequest NativeAd_LoadingScreen::AdRequestBuild() { return AdvertRequest::Default(); }

void NativeAd_LoadingScreen::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<NativeAdContent> ad) {
  AdNative = std::move(ad);
  nativeReady = true;
}

void NativeAd_LoadingScreen::Update() {
  GameObject* parent = adNative_Parent.Get();
  // nativeReady stays set while the parent is inactive, so an ad that came early waits for it.
  if (!parent || !parent->activeInHierarchy() || !nativeReady) return;
  nativeReady = false;
  if (AdNative)
    NativeAd::ApplyAd(*AdNative, adIcon.Get(), adChoices.Get(), adHeadline.Get(), adCallToAction.Get(),
                      adAdvertiser.Get());
  if (GameObject* p = adNativePanel.Get()) p->SetActive(true);
}

}  // namespace furrow
