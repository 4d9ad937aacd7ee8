#pragma once
// A native-ad panel nested in a parent panel that is shown and hidden (a loading panel): as
// NativeAd, but the delivered ad goes on screen only while the parent is active in the
// hierarchy; until then it waits.

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/advert_request.h"
#include "platform/services/native_ad_content.h"

namespace furrow {

class RawImage;
class Text;

class NativeAd_LoadingScreen : public Behaviour {
 public:
  /// The parent panel; the ad is put on screen only while it is active in the hierarchy.
  Ref<GameObject> adNative_Parent;
  /// The panel holding the ad's controls; hidden until an ad is shown.
  Ref<GameObject> adNativePanel;
  Ref<RawImage> adIcon;
  Ref<RawImage> adChoices;
  Ref<Text> adHeadline;
  Ref<Text> adCallToAction;
  Ref<Text> adAdvertiser;
  /// The ad last delivered.
  std::shared_ptr<NativeAdContent> AdNative;
  /// An ad has been delivered and not yet put on the panel.
  bool nativeReady = false;

  void OnEnable() override;
  void Update() override;

  void RequestNativeAd();
  AdvertRequest AdRequestBuild();
  void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<NativeAdContent> ad);
};

}  // namespace furrow
