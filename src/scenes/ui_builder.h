#pragma once
// Short builders for the scenes' UI: a canvas, panels, buttons with a label, texts, sliders and
// images, each in one call, so a scene builder reads like the screen it makes. Every element
// gets a RectTransform placed by a UiRect. Objects are named as given: scripts find them by name.

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/ui/text_anchor.h"

namespace furrow {

class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class World;

/// Where an element sits in its parent (reference units, 1280 x 720, y up).
struct UiRect {
  /// Lower-left and upper-right anchors as fractions of the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of the element that `position` places.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchors' reference point.
  Vec2 position{0, 0};
  /// Size added to the anchors' span (the whole size when the anchors meet).
  Vec2 size{100, 100};

  /// Covers the whole parent.
  static UiRect Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
  /// Fixed size; anchors and pivot at `anchor` (0.5, 0.5 is the centre, 0, 1 the top-left).
  static UiRect At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
  /// Fixed size around a point measured from the parent's centre.
  static UiRect Centre(Vec2 position, Vec2 size) { return At({0.5f, 0.5f}, position, size); }
  /// Spans a fraction of the parent, shrunk by `inset` reference units on every side.
  static UiRect Span(Vec2 min, Vec2 max, float inset = 0) {
    return {min, max, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
  }
};

class UiBuilder {
 public:
  /// The least room the screens are laid out for, besides the banner's strip: the driving
  /// buttons' bottom row needs the width, the main menu's columns over its bottom row the
  /// height. A narrower or shorter window shows the UI smaller rather than overlapping.
  static constexpr Vec2 kMinimumSize{1040, 670};
  /// Default colours of the menus.
  static constexpr Color kButtonColour = Color::Bytes(46, 125, 50);
  static constexpr Color kLabelColour = Color::White();

  /// A root canvas object named `name`, covering the screen; higher orders draw on top. Its
  /// content is laid out clear of the banner's strip (ScreenReserve), in at least kMinimumSize.
  static GameObject* Canvas(World& world, std::string name, int sortingOrder);
  /// The same for a picture that fills the whole window, the banner's strip included; it holds
  /// no control.
  static GameObject* PictureCanvas(World& world, std::string name, int sortingOrder);
  /// An object "EventSystem" that routes the pointer to this scene's buttons.
  static GameObject* EventSystem(World& world);
  /// A rectangle in `colour` under `parent`; a clear colour makes a pure container that does
  /// not catch the pointer, any other colour blocks presses to what lies under it.
  static GameObject* Panel(GameObject* parent, std::string name, const UiRect& rect, Color colour);
  /// A button with an image background and a centred label (a child named `name` + "Label").
  /// `fn` is bound under `operation`; an empty operation leaves the button unbound.
  static furrow::Button* Button(GameObject* parent, std::string name, std::string label, const UiRect& rect,
                                std::function<void()> fn, std::string operation,
                                Color colour = kButtonColour, int fontSize = 26);
  /// A text control that does not catch the pointer.
  static Text* Label(GameObject* parent, std::string name, std::string text, const UiRect& rect, int size,
                     Color colour = kLabelColour, TextAnchor alignment = TextAnchor::MiddleCenter);
  /// A bar from `minValue` to `maxValue`: a background image in `back` with a child "Fill"
  /// in `fill` that follows the value.
  static furrow::Slider* Slider(GameObject* parent, std::string name, const UiRect& rect, float minValue,
                                float maxValue, float value, Color fill = Color::Bytes(255, 193, 7),
                                Color back = Color::Bytes(30, 30, 30, 200));
  /// An image control (a sprite by name, or a flat colour when `sprite` is empty).
  static Image* ImageObj(GameObject* parent, std::string name, const UiRect& rect, Color colour,
                         std::string sprite = {});
  /// A bare object with a RectTransform (a group to show and hide together).
  static GameObject* Group(GameObject* parent, std::string name, const UiRect& rect);
  /// The label of a button made by Button (nullptr for a button without one).
  static Text* LabelOf(const furrow::Button* button);

  /// A button action that calls `op` on `target` while it lives: it holds a weak handle, so an
  /// action that outlives its controller does nothing.
  template <class T>
  static std::function<void()> Call(T* target, void (T::*op)()) {
    return [ref = Ref<T>(target), op] {
      if (T* t = ref.Get()) (t->*op)();
    };
  }

  /// An object `name` under `parent` (a root when null) with an AudioSource playing `clip`.
  static AudioSource* Sound(World& world, GameObject* parent, std::string name, AudioClipPtr clip);
  /// A short synthesized tone with a quick fade (clicks, typing ticks); shared per name.
  static AudioClipPtr Tone(World& world, const std::string& name, float hz, float seconds);
};

}  // namespace furrow
