#pragma once
// A short message at the bottom of the screen for a few seconds. Toast::Show works on the
// current world; the first call builds a survive-loads object "Toast" holding a top canvas with
// "ToastPanel" (background image) and "ToastText" (the label), so the renderer draws it like any
// other UI and scripts can read its text. A newer toast replaces the older. The countdown uses
// unscaled time, so a toast expires while the game is paused too. It never catches the pointer.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class Text;
class World;

class Toast : public Behaviour {
 public:
  /// Drawn above every other canvas.
  static constexpr int kSortingOrder = 30000;

  /// The toast of the world it was last built in.
  static inline Ref<Toast> instance;

  /// Shows `text` for `seconds` of real time on `world`'s toast.
  static void Show(World& world, std::string_view text, float seconds);
  /// The toast of `world`, built on first use.
  static Toast& On(World& world);

  /// Shows `text` for `seconds` (0 or less, or NaN: hides the toast).
  void Display(std::string_view text, float seconds);
  /// Hides it now.
  void Hide();
  /// The text shown (or last shown).
  std::string_view text() const;
  /// Real seconds left, 0 when nothing is shown.
  float remaining() const;
  bool visible() const { return remaining() > 0.0f; }
  /// The label and the panel, for styling.
  Text* label() const;
  GameObject* panel() const;

  /// Hides the panel once the time is up.
  void Update() override;

 private:
  Ref<Text> label_;
  Ref<GameObject> panel_;
  double endsAt_ = 0.0;
};

}  // namespace furrow
