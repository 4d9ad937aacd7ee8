/*
 * Keeps one message panel that On builds when needed and Display and Hide switch on and off. The
 * end time endsAt_ decides whether a toast is visible; the panel's active state follows it,
 * through Update when the time runs out.
 */
#include "platform/ui/toast.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_minimum.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace furrow {

void Toast::Show(World& world, std::string_view text, float seconds) { On(world).Display(text, seconds); }

Toast& Toast::On(World& world) {
  // `instance` is shared by all worlds, so a toast belonging to another world is not reused: a new
  // one is built and `instance` moves to it.
  if (Toast* t = instance.Get(); t && &t->world() == &world) return *t;
  GameObject* root = world.CreateObject("Toast");
  root->DontDestroyOnLoad();
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->minimumSize = LayoutMinimum::Of(world).size;  // at the screens' scale, under their buttons

  GameObject* panel = world.CreateObject("ToastPanel", root);
  panel->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 60}, {720, 56});
  panel->AddComponent<Image>(Color{0, 0, 0, 0.75f})->raycastTarget = false;

  GameObject* label = world.CreateObject("ToastText", panel);
  label->AddComponent<RectTransform>()->Stretch();
  Text* text = label->AddComponent<Text>();
  text->color = Color::White();
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  panel->SetActive(false);
  // The component sits on the root rather than the panel, so hiding the panel does not switch off
  // the object that runs Update.
  Toast* toast = root->AddComponent<Toast>();
  toast->label_ = text;
  toast->panel_ = panel;
  instance = toast;
  return *toast;
}

void Toast::Display(std::string_view text, float seconds) {
  if (!(seconds > 0.0f)) {  // also catches NaN
    Hide();
    return;
  }
  if (Text* l = label_.Get()) l->text.assign(text.data(), text.size());
  // The countdown restarts rather than adds up: 3 seconds shown at time 10 end at 13, and another
  // 3 shown at 12 end at 15.
  endsAt_ = world().time().unscaledTime + seconds;
  if (GameObject* p = panel_.Get()) p->SetActive(true);
}

void Toast::Hide() {
  // Ending the time now makes remaining() 0 at once; the label keeps its words, so text() still
  // returns them.
  endsAt_ = world().time().unscaledTime;
  if (GameObject* p = panel_.Get()) p->SetActive(false);
}

// The view points into the label's own string, so use or copy it before the text changes or the
// label goes.
std::string_view Toast::text() const {
  const Text* l = label_.Get();
  return l ? std::string_view(l->text) : std::string_view();
}

Text* Toast::label() const { return label_.Get(); }

GameObject* Toast::panel() const { return panel_.Get(); }

float Toast::remaining() const {
  const double left = endsAt_ - world().time().unscaledTime;
  return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void Toast::Update() {
  GameObject* p = panel_.Get();
  if (p && p->activeSelf() && !visible()) p->SetActive(false);
}

}  // namespace furrow
