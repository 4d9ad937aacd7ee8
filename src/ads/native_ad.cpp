/*
 * Loads a native ad and puts its parts on a panel in two stages. Enabling asks the ad service for
 * an ad through LoadFor; the delivery just stores the ad and raises nativeReady, and the next
 * Update fills and shows the panel. LoadFor and ApplyAd are static and take the panel and its
 * controls as arguments, so another panel class can use them.
 */
#include "ads/native_ad.h"

#include "ads/ads_manager.h"
#include "platform/services/ads_service.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace furrow {

void NativeAd::OnEnable() {
  instance = this;
  if (GameObject* p = adNativePanel.Get()) p->SetActive(false);
  if (AdsManager::instance) RequestNativeAd();
}

void NativeAd::RequestNativeAd() {
  LoadFor(this, AdRequestBuild(),
          [this](std::shared_ptr<NativeAdContent> ad) { HandleOnUnifiedNativeAdLoaded(std::move(ad)); });
}

void NativeAd::LoadFor(const Ref<Behaviour>& panel, const AdvertRequest& request,
                       std::function<void(std::shared_ptr<NativeAdContent>)> deliver) {
  AdsManager* manager = AdsManager::instance.Get();
  if (!manager) return;
  const std::string& unit = manager->TestAds ? manager->TestNativeID() : manager->AdmobNativeID;
  auto loader = manager->adsService().CreateNativeAdLoader(unit, true);
  loader->OnUnifiedNativeAdLoaded += [panel, deliver = std::move(deliver)](std::shared_ptr<NativeAdContent> ad) {
    // `deliver` may hold a bare `this`, as RequestNativeAd's does, so the panel has to be checked
    // before it is called.
    if (panel) deliver(std::move(ad));
  };
  loader->LoadAd(request);
}

AdvertRequest NativeAd::AdRequestBuild() { return AdvertRequest::Default(); }

void NativeAd::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<NativeAdContent> ad) {
  AdNative = std::move(ad);
  nativeReady = true;
}

void NativeAd::Update() {
  if (!nativeReady) return;
  // Lowered before the work, so one delivery fills the panel once; if two ads arrive between
  // updates, the later is shown.
  nativeReady = false;
  if (AdNative)
    ApplyAd(*AdNative, adIcon.Get(), adChoices.Get(), adHeadline.Get(), adCallToAction.Get(), adAdvertiser.Get());
  if (GameObject* p = adNativePanel.Get()) p->SetActive(true);
}

void NativeAd::ApplyAd(NativeAdContent& ad, RawImage* icon, RawImage* choices, Text* headline, Text* callToAction,
                       Text* advertiser) {
  if (icon) icon->texture = ad.GetIconTexture();
  if (choices) choices->texture = ad.GetAdChoicesLogoTexture();
  if (headline) headline->text = ad.GetHeadlineText();
  if (advertiser) advertiser->text = ad.GetAdvertiserText();
  if (callToAction) callToAction->text = ad.GetCallToActionText();
  // A missing control is registered as null rather than skipped, so the ad gets all five
  // registrations each time.
  ad.RegisterIconImageGameObject(icon ? icon->gameObject() : nullptr);
  ad.RegisterAdChoicesLogoGameObject(choices ? choices->gameObject() : nullptr);
  ad.RegisterHeadlineTextGameObject(headline ? headline->gameObject() : nullptr);
  ad.RegisterCallToActionGameObject(callToAction ? callToAction->gameObject() : nullptr);
  ad.RegisterAdvertiserTextGameObject(advertiser ? advertiser->gameObject() : nullptr);
}

}  // namespace furrow
