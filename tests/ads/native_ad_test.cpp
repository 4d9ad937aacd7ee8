/*
 * Follows a native ad from request to panel: enabling the controller asks for an ad, Settle
 * delivers it, and the panel is filled and shown. Tests build the panel by hand and wire its
 * controls while the controller's object is inactive, because activating that object starts the
 * request. A request also needs a started AdsManager. Expected contents come from the catalog file
 * the fixture's services use, where a world's first request gets entry 0 and the second entry 1.
 */
#include <gtest/gtest.h>

#include "ads/native_ad.h"
#include "ads/native_ad_loading_screen.h"
#include "ads_fixture.h"
#include "platform/services/game_settings.h"
#include "platform/services/house_ad_catalog.h"
#include "platform/ui/raw_image.h"

namespace furrow {
namespace {

using testing::AdsWorld;

// The controls of a native-ad panel, named after the fields that hold them.
struct PanelControls {
  GameObject* panel;
  RawImage* icon;
  RawImage* choices;
  Text* headline;
  Text* callToAction;
  Text* advertiser;
};

// With a null parent the panel does not hang under the controller's object, so it can be inspected
// after that object is switched off or destroyed.
PanelControls BuildPanel(World& world, GameObject* parent) {
  PanelControls c{};
  c.panel = world.CreateObject("adNativePanel", parent);
  c.icon = world.CreateObject("adIcon", c.panel)->AddComponent<RawImage>();
  c.choices = world.CreateObject("adChoices", c.panel)->AddComponent<RawImage>();
  c.headline = world.CreateObject("adHeadline", c.panel)->AddComponent<Text>();
  c.callToAction = world.CreateObject("adCallToAction", c.panel)->AddComponent<Text>();
  c.advertiser = world.CreateObject("adAdvertiser", c.panel)->AddComponent<Text>();
  return c;
}

// A template, so it serves both controller types through their matching field names, with no need
// of a common base. Call it before the object is activated.
template <class P>
void Wire(P* p, const PanelControls& c) {
  p->adNativePanel = c.panel;
  p->adIcon = c.icon;
  p->adChoices = c.choices;
  p->adHeadline = c.headline;
  p->adCallToAction = c.callToAction;
  p->adAdvertiser = c.advertiser;
}

const HouseAd& CatalogAd(size_t n) {
  // The static loads the catalog once and keeps it, so the returned reference stays valid after
  // the call.
  static auto catalog = HouseAdCatalog::Load(FURROW_DATA_DIR "/house_ads.json");
  return catalog->Pick(n);
}

class NativeAdTest : public ::testing::Test {
 protected:
  // A controller on an inactive object, so the test decides when it is enabled.
  NativeAd* AddController() {
    holder = w.world.CreateObject("NativeAd");
    // Switched off before the component is added, so the controller cannot be enabled while its
    // fields are still unwired.
    holder->SetActive(false);
    controls = BuildPanel(w.world, nullptr);
    NativeAd* n = holder->AddComponent<NativeAd>();
    Wire(n, controls);
    return n;
  }
  AdsWorld w;
  GameObject* holder = nullptr;
  PanelControls controls{};
};

TEST_F(NativeAdTest, FillsThePanelWithTheDeliveredAdAndRegistersItsPartsInOrder) {
  w.AddManager();
  NativeAd* n = AddController();
  holder->SetActive(true);
  EXPECT_EQ(NativeAd::instance.Get(), n);
  EXPECT_FALSE(controls.panel->activeSelf()) << "hidden until an ad is on it";
  w.Settle();

  EXPECT_TRUE(controls.panel->activeSelf());
  // The flag marks an ad that was delivered but is not yet on the panel, so it is down again once
  // the panel is filled.
  EXPECT_FALSE(n->nativeReady);
  const HouseAd& ad = CatalogAd(0);
  EXPECT_EQ(controls.headline->text, ad.headline);
  EXPECT_EQ(controls.advertiser->text, ad.advertiser);
  EXPECT_EQ(controls.callToAction->text, ad.callToAction);
  EXPECT_EQ(controls.icon->texture, ad.icon);
  EXPECT_FALSE(controls.choices->texture.empty());

  using Part = NativeAdContent::Part;
  ASSERT_NE(n->AdNative, nullptr);
  const auto& regs = n->AdNative->registrations();
  const Part order[] = {Part::Icon, Part::AdChoicesLogo, Part::Headline, Part::CallToAction, Part::Advertiser};
  GameObject* objects[] = {controls.icon->gameObject(), controls.choices->gameObject(), controls.headline->gameObject(),
                           controls.callToAction->gameObject(), controls.advertiser->gameObject()};
  // An ASSERT, because the loop below reads five entries and would run past the end of a shorter
  // list.
  ASSERT_EQ(regs.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(regs[i].part, order[i]) << i;
    EXPECT_EQ(regs[i].object.Get(), objects[i]) << i;
  }
}

// The requests take catalog entries 0 and 1, and a single Settle follows them both, so the panel
// must end up with entry 1.
TEST_F(NativeAdTest, TwoEnablingsMakeTwoRequestsAndTheLastAdWins) {
  w.AddManager();
  NativeAd* n = AddController();
  holder->SetActive(true);
  holder->SetActive(false);
  holder->SetActive(true);
  w.Settle();
  EXPECT_EQ(controls.headline->text, CatalogAd(1).headline) << "the second request's ad is shown";
  // Guards the check above: if both entries had the same headline, it would prove nothing.
  EXPECT_NE(CatalogAd(0).headline, CatalogAd(1).headline);
  EXPECT_TRUE(controls.panel->activeSelf());
  EXPECT_EQ(n->AdNative->GetHeadlineText(), CatalogAd(1).headline);
}

TEST_F(NativeAdTest, UnitIdentifierFollowsTestMode) {
  for (bool test : {false, true}) {
    SCOPED_TRACE(test ? "test ads" : "real ads");
    // AdsManager::instance is static, so each mode gets a world of its own that is gone before the
    // next one starts.
    AdsWorld local;
    AdsManager* m = local.AddManager(test);
    GameObject* o = local.world.CreateObject("NativeAd");
    PanelControls c = BuildPanel(local.world, nullptr);
    o->SetActive(false);
    NativeAd* n = o->AddComponent<NativeAd>();
    Wire(n, c);
    o->SetActive(true);
    local.Settle();
    ASSERT_NE(n->AdNative, nullptr);
    EXPECT_EQ(n->AdNative->unitId(), test ? m->TestNativeID() : m->AdmobNativeID);
  }
}

// AdNative must still be null after a full Settle, which shows that no ad was delivered late
// either.
TEST_F(NativeAdTest, WithoutAManagerNothingIsRequestedAndThePanelStaysHidden) {
  NativeAd* n = AddController();
  holder->SetActive(true);
  w.Settle();
  EXPECT_FALSE(controls.panel->activeSelf());
  EXPECT_EQ(n->AdNative, nullptr);
}

// Gone at once: a Destroy waits for the frame's end, and the ad may arrive within that frame.
TEST_F(NativeAdTest, APanelGoneBeforeItsAdArrivesHearsNothing) {
  w.AddManager();
  AddController();
  holder->SetActive(true);
  w.world.DestroyImmediate(holder);
  // The ticks around Settle give a late report several frames in which to arrive. The controls lie
  // outside the destroyed holder, so they can still show that nobody filled them.
  w.world.Tick(testing::kFrame);
  w.Settle();
  w.world.Tick(testing::kFrame);
  EXPECT_FALSE(controls.panel->activeSelf());
  EXPECT_TRUE(controls.headline->text.empty());
}

// The ad arrives while the loading panel is hidden, is held back with nativeReady set, and is
// placed only once the parent is active.
TEST_F(NativeAdTest, LoadingScreenPanelWaitsForItsParent) {
  w.AddManager();
  GameObject* loadingPanel = w.world.CreateObject("LoadingPanel");
  loadingPanel->SetActive(false);
  PanelControls c = BuildPanel(w.world, loadingPanel);
  GameObject* holderObj = w.world.CreateObject("NativeAd_LoadingScreen");
  holderObj->SetActive(false);
  auto* n = holderObj->AddComponent<NativeAd_LoadingScreen>();
  n->adNative_Parent = loadingPanel;
  Wire(n, c);
  holderObj->SetActive(true);

  w.Settle();
  // A second frame after delivery shows that the ad keeps waiting and is not placed on a later
  // update.
  w.world.Tick(testing::kFrame);
  EXPECT_TRUE(n->nativeReady) << "delivered while the parent is hidden: the ad waits";
  EXPECT_FALSE(c.panel->activeSelf());
  EXPECT_TRUE(c.headline->text.empty());

  loadingPanel->SetActive(true);
  // No new request or Settle comes here: one frame after the parent appears is enough to place the
  // ad already held.
  w.world.Tick(testing::kFrame);
  EXPECT_FALSE(n->nativeReady);
  // activeInHierarchy also needs the parent to be active, so this checks that the panel is really
  // visible and not just switched on.
  EXPECT_TRUE(c.panel->activeInHierarchy());
  EXPECT_EQ(c.headline->text, CatalogAd(0).headline);
}

}  // namespace
}  // namespace furrow
