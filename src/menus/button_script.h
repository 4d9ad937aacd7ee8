#pragma once
// On each level button: hands the level-selection controller its button, background and label.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Button;
class Image;
class Text;

class ButtonScript : public Behaviour {
 public:
  /// The level button; its interactable flag is the lock.
  Ref<Button> Btn;
  /// The button's background, tinted by lock state.
  Ref<Image> img;
  /// The button's label, tinted by lock and selection state; its outline marks "not chosen".
  Ref<Text> txt;
};

}  // namespace furrow
