#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace furrow {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
  const Button* b = tintedBy_.Get();
  if (!b || b->targetGraphic() != this) {
    // The usual case: a button on the same object tints its own image without being told to.
    b = gameObject()->GetComponent<Button>();
    if (b && b->targetGraphic() != this) b = nullptr;
  }
  if (!b) return color;
  const Color t = b->CurrentTint();
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace furrow
