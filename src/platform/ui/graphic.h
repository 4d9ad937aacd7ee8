#pragma once
// Base of everything the UI draws: a tint and whether it catches the pointer.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace furrow {

class Button;
class RectTransform;

class Graphic : public Component {
 public:
  /// The element's own colour (tint for images, text colour for texts).
  Color color = Color::White();
  /// Catches the pointer: blocks what lies under it and passes presses to the button above it.
  bool raycastTarget = true;

  /// The RectTransform on this object, or nullptr.
  RectTransform* rectTransform() const;
  /// `color` multiplied by the state tint of the button that targets this graphic, if any.
  /// This is what the renderer draws.
  Color DrawColor() const;

 private:
  friend class Button;
  Ref<Button> tintedBy_;
};

}  // namespace furrow
