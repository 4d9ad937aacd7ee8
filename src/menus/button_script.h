#pragma once
// On each level button: hands the level-selection controller its button, background, label and
// the two marks it shows or hides.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Button;
class GameObject;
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
  /// The drawn padlock, shown while the level is locked (optional).
  Ref<GameObject> lockMark;
  /// The mark of a finished level, shown once it has been completed (optional).
  Ref<GameObject> doneMark;
};

}  // namespace furrow
