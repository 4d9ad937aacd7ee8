#pragma once
// A delivered native ad: the parts the game lays out itself, and the objects it registers so that
// the service can count views and clicks on them.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/house_ad.h"

namespace furrow {

class NativeAdContent {
 public:
  /// Which part of the ad a registered object shows.
  enum class Part { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };
  struct Registration {
    Part part;
    Ref<GameObject> object;
  };

  NativeAdContent(HouseAd ad, std::string unitId);

  /// Texture names of the icon and of the AdChoices logo.
  const std::string& GetIconTexture() const { return ad_.icon; }
  const std::string& GetAdChoicesLogoTexture() const { return adChoicesTexture_; }
  const std::string& GetHeadlineText() const { return ad_.headline; }
  const std::string& GetCallToActionText() const { return ad_.callToAction; }
  const std::string& GetAdvertiserText() const { return ad_.advertiser; }
  /// Background tint of the ad's own artwork.
  const Color& colour() const { return ad_.colour; }

  /// Registers the object showing each part; false when `object` is null. An object carrying a
  /// button counts its clicks as ad clicks.
  bool RegisterIconImageGameObject(GameObject* object);
  bool RegisterAdChoicesLogoGameObject(GameObject* object);
  bool RegisterHeadlineTextGameObject(GameObject* object);
  bool RegisterCallToActionGameObject(GameObject* object);
  bool RegisterAdvertiserTextGameObject(GameObject* object);

  /// Registrations in the order they were made.
  const std::vector<Registration>& registrations() const { return registrations_; }
  /// Clicks on registered buttons.
  int clicks() const { return *clicks_; }
  const std::string& unitId() const { return unitId_; }

 private:
  bool Register(Part part, GameObject* object);

  HouseAd ad_;
  std::string unitId_;
  std::string adChoicesTexture_ = "adchoices_logo";
  std::vector<Registration> registrations_;
  std::shared_ptr<int> clicks_ = std::make_shared<int>(0);
};

}  // namespace furrow
