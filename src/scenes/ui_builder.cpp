/*
 * Builds the scenes' UI objects out of platform components. Panels, controls and groups go through
 * Child, which creates the object in its parent's world and has Place copy the UiRect into a
 * RectTransform; the builder then adds the image, text, button or slider. Canvases are roots and
 * stretch over the screen instead. Tone is the one builder with shared state: it keeps the clips
 * it has made in the world, by name.
 */
#include "scenes/ui_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

// Copies the rect as it stands. With anchors (0, 0) to (1, 1) and a centred pivot, a size of (-20,
// -20) leaves a border of 10 units on each side.
RectTransform* Place(GameObject* o, const UiRect& r) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = r.anchorMin;
  rt->anchorMax = r.anchorMax;
  rt->pivot = r.pivot;
  rt->anchoredPosition = r.position;
  rt->sizeDelta = r.size;
  return rt;
}

// `parent` must not be null: its world creates the object.
GameObject* Child(GameObject* parent, std::string name, const UiRect& r) {
  GameObject* o = parent->world().CreateObject(std::move(name), parent);
  Place(o, r);
  return o;
}

}  // namespace

GameObject* UiBuilder::Canvas(World& world, std::string name, int sortingOrder) {
  GameObject* o = world.CreateObject(std::move(name));
  o->AddComponent<RectTransform>()->Stretch();
  // Qualified, because inside UiBuilder the plain name Canvas means this method; Button, Slider
  // and EventSystem need the same.
  auto* canvas = o->AddComponent<furrow::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->minimumSize = kMinimumSize;
  return o;
}

GameObject* UiBuilder::PictureCanvas(World& world, std::string name, int sortingOrder) {
  GameObject* o = Canvas(world, std::move(name), sortingOrder);
  // All else stays as Canvas made it, kMinimumSize included.
  o->GetComponent<furrow::Canvas>()->layoutAroundReserve = false;
  return o;
}

GameObject* UiBuilder::EventSystem(World& world) {
  GameObject* o = world.CreateObject("EventSystem");
  o->AddComponent<furrow::EventSystem>();
  return o;
}

GameObject* UiBuilder::Panel(GameObject* parent, std::string name, const UiRect& rect, Color colour) {
  GameObject* o = Child(parent, std::move(name), rect);
  auto* img = o->AddComponent<Image>(colour);
  img->raycastTarget = colour.a > 0.0f;
  return o;
}

Button* UiBuilder::Button(GameObject* parent, std::string name, std::string label, const UiRect& rect,
                          std::function<void()> fn, std::string operation, Color colour, int fontSize) {
  // `name` is copied here, not moved, because the label's name is built from it below.
  GameObject* o = Child(parent, name, rect);
  o->AddComponent<Image>(colour);
  auto* b = o->AddComponent<furrow::Button>();
  // Both are needed: an operation without a function leaves the button unbound too.
  if (!operation.empty() && fn) b->AddOnClick(std::move(operation), std::move(fn));
  // A button "Play" gets the child "PlayLabel", the name LabelOf looks for. An empty text makes no
  // child.
  if (!label.empty()) Label(o, name + "Label", std::move(label), UiRect::Fill(), fontSize);
  return b;
}

Text* UiBuilder::Label(GameObject* parent, std::string name, std::string text, const UiRect& rect, int size,
                       Color colour, TextAnchor alignment) {
  GameObject* o = Child(parent, std::move(name), rect);
  auto* t = o->AddComponent<Text>(std::move(text));
  t->color = colour;
  t->fontSize = size;
  t->alignment = alignment;
  // A button's label covers the whole button, so it has to leave the pointer to the image beneath.
  t->raycastTarget = false;
  return t;
}

Slider* UiBuilder::Slider(GameObject* parent, std::string name, const UiRect& rect, float minValue,
                          float maxValue, float value, Color fill, Color back) {
  GameObject* o = Child(parent, std::move(name), rect);
  o->AddComponent<Image>(back)->raycastTarget = false;
  // Both anchors lie on the left edge over the full height, so the fill starts with no width.
  GameObject* f = Child(o, "Fill", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  f->AddComponent<Image>(fill)->raycastTarget = false;
  auto* s = o->AddComponent<furrow::Slider>();
  s->fillRect = Ref<RectTransform>(f->GetComponent<RectTransform>());
  // The range goes in before the value, so the value meets its final limits; UpdateVisuals then
  // brings the fill in line with it.
  s->SetMinValue(minValue);
  s->SetMaxValue(maxValue);
  s->SetValueWithoutNotify(value);
  s->UpdateVisuals();
  return s;
}

Image* UiBuilder::ImageObj(GameObject* parent, std::string name, const UiRect& rect, Color colour,
                           std::string sprite) {
  GameObject* o = Child(parent, std::move(name), rect);
  return o->AddComponent<Image>(colour, std::move(sprite));
}

GameObject* UiBuilder::Group(GameObject* parent, std::string name, const UiRect& rect) {
  return Child(parent, std::move(name), rect);
}

// Searches by the button object's present name, so renaming that object after it was built makes
// this return nullptr.
Text* UiBuilder::LabelOf(const furrow::Button* button) {
  if (!button) return nullptr;
  GameObject* o = button->gameObject();
  GameObject* label = o->FindChild(o->name + "Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

AudioSource* UiBuilder::Sound(World& world, GameObject* parent, std::string name, AudioClipPtr clip) {
  GameObject* o = world.CreateObject(std::move(name), parent);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->playOnAwake = false;
  return s;
}

namespace {
struct ToneClips {
  std::map<std::string, AudioClipPtr> made;
};
}  // namespace

// The name alone decides: `hz` and `seconds` count only in the first call for a name, and a later
// call with another pitch gets the first clip.
AudioClipPtr UiBuilder::Tone(World& world, const std::string& name, float hz, float seconds) {
  // Clips are shared assets: one per name for the whole run (the world's).
  std::map<std::string, AudioClipPtr>& made = world.Local<ToneClips>().made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  constexpr int kRate = 22050;
  // Half a second gives 11025 samples; a length of zero or less still gives one, so the clip is
  // never empty.
  const int n = std::max(1, static_cast<int>(seconds * kRate));
  std::vector<float> samples(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The fade is squared below: the peak level falls from 0.4 at the start to 0.1 halfway and
    // almost to 0 at the end, so the tone does not break off with a click.
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    samples[static_cast<size_t>(i)] = 0.4f * fade * fade * std::sin(6.2831853f * hz * t);
  }
  auto clip = std::make_shared<const AudioClip>(name, std::move(samples), kRate);
  made.emplace(name, clip);
  return clip;
}

}  // namespace furrow
