#include "platform/services/house_ad_view.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_minimum.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

Text* AddText(World& world, GameObject* parent, const char* name, const std::string& s, int size,
              Vec2 anchor, Vec2 position, Vec2 box) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place(anchor, position, box);
  Text* t = o->AddComponent<Text>(s);
  t->color = Color::White();
  t->outline = true;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// Whole seconds left of a video, rounded up, so it counts 5, 4, ... 1 and then ends.
int SecondsLeft(double seconds, double elapsed) {
  const double left = seconds - elapsed;
  return left <= 1e-6 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}

}  // namespace

HouseAdView* HouseAdView::OpenFullScreen(World& world, const HouseAd& ad, Kind kind, double seconds,
                                         const std::string& label, Closed onClosed) {
  GameObject* root = world.CreateObject(kind == Kind::Video ? "HouseAdVideo" : "HouseAdInterstitial");
  root->DontDestroyOnLoad();  // an ad asked for just before a scene load stays over the loading panel
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->layoutAroundReserve = false;  // over the whole window, the banner's strip included
  canvas->minimumSize = LayoutMinimum::Of(world).size;  // a narrow window shows it smaller, not cut off
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<Image>(ad.colour);  // catches every press under the ad

  GameObject* icon = world.CreateObject("HouseAdIcon", root);
  icon->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 170}, {160, 160});
  icon->AddComponent<RawImage>(ad.icon)->raycastTarget = false;
  AddText(world, root, "HouseAdHeadline", ad.headline, 48, {0.5f, 0.5f}, {0, 30}, {1000, 80});
  AddText(world, root, "HouseAdBody", ad.body, 26, {0.5f, 0.5f}, {0, -50}, {1000, 80});
  AddText(world, root, "HouseAdAdvertiser", ad.advertiser, 20, {0.5f, 0.5f}, {0, -110}, {600, 30});

  GameObject* cta = world.CreateObject("HouseAdCallToAction", root);
  cta->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -190}, {320, 70});
  cta->AddComponent<Image>(Color{1, 1, 1, 0.9f})->raycastTarget = false;
  Text* ctaText = AddText(world, cta, "HouseAdCallToActionText", ad.callToAction, 30, {0.5f, 0.5f}, {0, 0},
                          {320, 70});
  ctaText->color = ad.colour;
  ctaText->outline = false;

  if (!label.empty()) AddText(world, root, "HouseAdLabel", label, 18, {0.0f, 1.0f}, {90, -30}, {160, 30});

  GameObject* close = world.CreateObject("CloseAd", root);
  close->AddComponent<RectTransform>()->Place({1.0f, 1.0f}, {-50, -50}, {64, 64});
  close->AddComponent<Image>(Color{0, 0, 0, 0.6f});
  AddText(world, close, "CloseAdText", "X", 32, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Button* button = close->AddComponent<Button>();
  button->shortcut = Shortcut::Back;  // Esc and the controller's B close an ad, as its X does

  HouseAdView* view = root->AddComponent<HouseAdView>();
  view->kind_ = kind;
  view->ad_ = ad;
  view->seconds_ = kind == Kind::Video ? (seconds > 0 ? seconds : 0) : 0;
  view->onClosed_ = std::move(onClosed);
  if (kind == Kind::Video)
    view->countdown_ = AddText(world, root, "HouseAdCountdown", "", 22, {0.0f, 0.0f}, {150, 40}, {260, 40});
  view->UpdateCountdown();
  Ref<HouseAdView> self(view);
  button->AddOnClick("CloseAd", [self] {
    if (HouseAdView* v = self.Get()) v->Close();
  });
  return view;
}

HouseAdView* HouseAdView::OpenBanner(World& world, const HouseAd& ad, AdvertPosition position, float height) {
  GameObject* root = world.CreateObject("HouseAdBanner");
  root->DontDestroyOnLoad();  // a banner stays through every scene until it is destroyed
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder - 1;
  canvas->layoutAroundReserve = false;  // the banner is what keeps the strip
  GameObject* strip = world.CreateObject("HouseAdBannerStrip", root);
  auto* rt = strip->AddComponent<RectTransform>();
  const bool top = position == AdvertPosition::Top;
  rt->anchorMin = {0.0f, top ? 1.0f : 0.0f};
  rt->anchorMax = {1.0f, top ? 1.0f : 0.0f};
  rt->pivot = {0.5f, top ? 1.0f : 0.0f};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = {0, height};
  strip->AddComponent<Image>(ad.colour);
  GameObject* text = world.CreateObject("HouseAdBannerText", strip);
  text->AddComponent<RectTransform>()->Stretch();
  Text* t = text->AddComponent<Text>(ad.headline + "  -  " + ad.callToAction);
  t->color = Color::White();
  t->fontSize = 22;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;

  HouseAdView* view = root->AddComponent<HouseAdView>();
  view->kind_ = Kind::Banner;
  view->ad_ = ad;
  return view;
}

bool HouseAdView::watched() const { return kind_ != Kind::Video || elapsed_ + 1e-6 >= seconds_; }

void HouseAdView::Update() {
  if (kind_ != Kind::Video || closed_) return;
  elapsed_ += world().time().unscaledDeltaTime;
  UpdateCountdown();
}

void HouseAdView::UpdateCountdown() {
  Text* t = countdown_.Get();
  if (!t) return;
  const int left = SecondsLeft(seconds_, elapsed_);
  if (left == shownCount_) return;  // the text changes once a second, not every frame
  shownCount_ = left;
  t->text = left > 0 ? "Video ends in " + std::to_string(left) + " s" : "Video complete";
}

void HouseAdView::Close() {
  if (closed_) return;
  closed_ = true;
  Closed done = std::move(onClosed_);
  onClosed_ = nullptr;
  // Off the screen at once; the object itself goes at the end of the frame.
  gameObject()->SetActive(false);
  world().Destroy(gameObject());
  if (done) done(watched());
}

void HouseAdView::Dismiss() {
  onClosed_ = nullptr;
  Close();
}

void HouseAdView::OnDestroy() {
  // Removed from outside (the world closing): report a close, so owners reload, but never a
  // watched video: nobody closed it.
  if (closed_) return;
  closed_ = true;
  Closed done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done(false);
}

}  // namespace furrow
