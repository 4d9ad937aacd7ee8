/*
 * Builds the loading overlay for a scene and returns the component that drives it. The panel is
 * assembled first, with its title, dots, bar and ad box, and is then switched off as a whole. The
 * loader goes on a separate object and receives pointers to the panel and bar, so it can reach
 * them while they are hidden.
 */
#include "scenes/loading_screen.h"

#include <string>

#include "ads/native_ad_loading_screen.h"
#include "menus/loading_image.h"
#include "menus/loading_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ui_builder.h"

namespace furrow {

namespace {

// The dot offsets below assume three: (i - 1) * 50 gives -50, 0 and 50, so another count would sit
// off centre.
constexpr int kDots = 3;
constexpr Color kPanelColour = Color::Bytes(24, 48, 28, 245);
constexpr Color kAdColour = Color::Bytes(250, 250, 245, 230);
constexpr Color kDark = Color::Bytes(40, 40, 40);

// A native ad laid out in its own box on the loading panel; hidden until an ad arrives.
void BuildNativeAd(GameObject* loadingPanel) {
  GameObject* holder = UiBuilder::Group(loadingPanel, "NativeAd_LoadingScreen", UiRect::Fill());
  auto* native = holder->AddComponent<NativeAd_LoadingScreen>();
  GameObject* panel =
      UiBuilder::Panel(holder, "adNativePanel", UiRect::At({0.5f, 0.0f}, {0, 150}, {620, 150}), kAdColour);
  // Only the inner box is switched off; the holder with the ad component keeps its own active
  // state, so showing the loading panel does not reveal an empty box.
  panel->SetActive(false);
  GameObject* icon = UiBuilder::Group(panel, "adIcon", UiRect::At({0, 0.5f}, {15, 0}, {110, 110}));
  GameObject* choices = UiBuilder::Group(panel, "adChoices", UiRect::At({1, 1}, {-6, -6}, {28, 28}));
  native->adNative_Parent = loadingPanel;
  native->adNativePanel = panel;
  native->adIcon = icon->AddComponent<RawImage>();
  native->adChoices = choices->AddComponent<RawImage>();
  native->adHeadline = UiBuilder::Label(panel, "adHeadline", "", UiRect::At({0, 1}, {140, -15}, {420, 40}), 24,
                                        kDark, TextAnchor::MiddleLeft);
  native->adAdvertiser = UiBuilder::Label(panel, "adAdvertiser", "", UiRect::At({0, 0.5f}, {140, 0}, {420, 30}),
                                          18, kDark, TextAnchor::MiddleLeft);
  // The box spans heights 15 to 59 from the bottom, just under the advertiser line (60 to 90),
  // which it overlaps sideways.
  GameObject* cta = UiBuilder::Panel(panel, "adCallToActionBox", UiRect::At({1, 0}, {-15, 15}, {150, 44}),
                                     UiBuilder::kButtonColour);
  native->adCallToAction = UiBuilder::Label(cta, "adCallToAction", "", UiRect::Fill(), 20);
}

}  // namespace

LoadingManager* BuildLoadingScreen(World& world) {
  GameObject* canvas = UiBuilder::PictureCanvas(world, "LoadingCanvas", kLoadingCanvasOrder);
  GameObject* panel = UiBuilder::Panel(canvas, "LoadingPanel", UiRect::Fill(), kPanelColour);
  UiBuilder::Label(panel, "LoadingTitle", "Loading", UiRect::Centre({0, 120}, {600, 80}), 54);

  GameObject* dotsRow = UiBuilder::Group(panel, "LoadingImage", UiRect::Centre({0, 40}, {200, 40}));
  auto* dots = dotsRow->AddComponent<LoadingImage>();
  for (int i = 0; i < kDots; ++i) {
    Image* dot = UiBuilder::ImageObj(dotsRow, "Dots" + std::to_string(i),
                                     UiRect::Centre({(i - 1) * 50.0f, 0}, {24, 24}), Color::White());
    dots->Dots.emplace_back(dot->gameObject());
  }

  Slider* bar = UiBuilder::Slider(panel, "sliderBar", UiRect::Centre({0, -40}, {640, 26}), 0, 1, 0);
  // Hidden separately from the panel, so activating the panel alone leaves the bar out of sight.
  bar->gameObject()->SetActive(false);
  BuildNativeAd(panel);
  panel->SetActive(false);

  GameObject* holder = world.CreateObject("LoadingManager");
  auto* loader = holder->AddComponent<LoadingManager>();
  loader->LoadingPanel = panel;
  loader->sliderBar = bar;
  // Callers may ignore this pointer, as the scene steps do.
  return loader;
}

}  // namespace furrow
