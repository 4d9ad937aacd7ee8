#pragma once
// A free-standing native-ad panel: each time its controller is enabled it hides the panel, loads
// one native ad, and in the frame after the ad arrives fills the panel with the ad's parts,
// registers them with the ad and shows the panel.

#include <functional>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/advert_request.h"
#include "platform/services/native_ad_content.h"

namespace furrow {

class RawImage;
class Text;

class NativeAd : public Behaviour {
 public:
  /// The most recently enabled panel controller.
  static inline Ref<NativeAd> instance;

  /// The panel holding the ad's controls; hidden until an ad is shown.
  Ref<GameObject> adNativePanel;
  /// The ad's icon and AdChoices logo textures.
  Ref<RawImage> adIcon;
  Ref<RawImage> adChoices;
  /// The ad's headline, call to action and advertiser name.
  Ref<Text> adHeadline;
  Ref<Text> adCallToAction;
  Ref<Text> adAdvertiser;
  /// The ad last delivered.
  std::shared_ptr<NativeAdContent> AdNative;
  /// An ad has been delivered and not yet put on the panel.
  bool nativeReady = false;

  void OnEnable() override;
  void Update() override;

  /// Loads one native ad for the manager's native unit (or the test unit in test mode).
  void RequestNativeAd();
  /// The empty default request.
  AdvertRequest AdRequestBuild();
  /// The service delivered an ad.
  void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<NativeAdContent> ad);

  /// Puts `ad` on the controls and registers them with it, in the order icon, AdChoices logo,
  /// headline, call to action, advertiser (shared with the loading-screen panel).
  static void ApplyAd(NativeAdContent& ad, RawImage* icon, RawImage* choices, Text* headline,
                      Text* callToAction, Text* advertiser);
  /// Loads one native ad for the manager's native unit (or the test unit in test mode) and hands
  /// it to `deliver` while `panel` lives; nothing without a manager (shared with the
  /// loading-screen panel).
  static void LoadFor(const Ref<Behaviour>& panel, const AdvertRequest& request,
                      std::function<void(std::shared_ptr<NativeAdContent>)> deliver);
};

}  // namespace furrow
