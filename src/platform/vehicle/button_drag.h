#pragma once
// Feeds an on-screen drag control (steering wheel, joystick) from the Button on its object, so the
// event system's hit test delivers the press: the press begins a drag where the pointer holding
// the button is, each frame the drag follows that pointer, and the release (or losing the
// pointer) ends it. A drag a caller begins with its own points is left to the caller.

#include "platform/core/ref.h"
#include "platform/core/vec2.h"

namespace furrow {

class Behaviour;
class Button;

class ButtonDrag {
 public:
  /// The control's side of the drag; screen points are window pixels.
  class Control {
   public:
    virtual void BeginDrag(Vec2 screenPoint) = 0;
    virtual void Drag(Vec2 screenPoint) = 0;
    virtual void EndDrag() = 0;
    /// Where a press begins when the pointer's place cannot be told.
    virtual Vec2 PressPoint() const = 0;

   protected:
    ~Control() = default;
  };

  /// Takes (or adds) the Button on `owner`'s object and binds its press and release, under the
  /// operation name `operation`, to `control` (the owner itself).
  void Attach(Behaviour& owner, Control& control, const char* operation);
  /// Each frame: moves a drag the press began to the pointer, or ends it once no pointer holds
  /// the button.
  void Follow(Control& control);
  /// The drag ended, or a caller began one: the pointer is no longer followed.
  void Stop() { following_ = false; }

 private:
  Ref<Button> button_;
  bool following_ = false;
};

}  // namespace furrow
