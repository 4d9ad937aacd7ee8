/*
 * Every public registration method passes through Register, which stores the object with its part
 * and, if the object has a Button, hooks up a handler that raises the count clicks() returns.
 */
#include "platform/services/native_ad_content.h"

#include "platform/ui/button.h"

namespace furrow {

NativeAdContent::NativeAdContent(HouseAd ad, std::string unitId) : ad_(std::move(ad)), unitId_(std::move(unitId)) {}

bool NativeAdContent::Register(Part part, GameObject* object) {
  if (!object) return false;
  registrations_.push_back({part, Ref<GameObject>(object)});
  if (Button* button = object->GetComponent<Button>()) {
    // The handler holds the counter weakly, so a button that outlives this ad neither keeps the
    // counter alive nor writes to freed memory; its later clicks simply count nothing.
    std::weak_ptr<int> clicks = clicks_;
    button->AddOnClick("NativeAdClick", [clicks] {
      if (auto c = clicks.lock()) ++*c;
    });
  }
  return true;
}

bool NativeAdContent::RegisterIconImageGameObject(GameObject* object) { return Register(Part::Icon, object); }
bool NativeAdContent::RegisterAdChoicesLogoGameObject(GameObject* object) {
  return Register(Part::AdChoicesLogo, object);
}
bool NativeAdContent::RegisterHeadlineTextGameObject(GameObject* object) { return Register(Part::Headline, object); }
bool NativeAdContent::RegisterCallToActionGameObject(GameObject* object) {
  return Register(Part::CallToAction, object);
}
bool NativeAdContent::RegisterAdvertiserTextGameObject(GameObject* object) {
  return Register(Part::Advertiser, object);
}

}  // namespace furrow
